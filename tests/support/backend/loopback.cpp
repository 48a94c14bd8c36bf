#include "support/backend/loopback.h"

#include <csignal>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace Velmor::Testing {

LoopbackPort::LoopbackPort(int type) : _socket(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(Socket(), generic, size) != 0 || getsockname(Socket(), generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "No loopback port");
    }
    _number = ntohs(address.sin_port);
}

bool LoopbackPort::Readable() const {
    pollfd wanted{.fd = Socket(), .events = POLLIN};
    return poll(&wanted, 1, 5) > 0;
}

std::unique_ptr<TcpStream> TcpStream::Connect(std::uint16_t port) {
    auto stream = std::make_unique<TcpStream>(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int number = stream->_socket.Number();
    const timeval patience{.tv_sec = 20};
    setsockopt(number, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(number, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::system_error(errno, std::generic_category(), "No connection to the loopback port");
    }
    return stream;
}

std::uint16_t TcpStream::LocalPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(_socket.Number(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

void TcpStream::AcceptTls(const TestCertificate& certificate) {
    _tls.reset(SSL_new(certificate.ServerContext()), SSL_free);
    SSL_set_fd(_tls.get(), _socket.Number());
    if (SSL_accept(_tls.get()) != 1) throw Closed{};
}

Bytes TcpStream::Read(std::size_t size) {
    Bytes bytes(size);
    for (std::span rest(bytes); !rest.empty();) {
        const ssize_t count = _tls ? SSL_read(_tls.get(), rest.data(), static_cast<int>(rest.size()))
                                   : recv(_socket.Number(), rest.data(), rest.size(), 0);
        if (count <= 0) throw Closed{};
        rest = rest.subspan(count);
    }
    return bytes;
}

std::string TcpStream::ReadLine() {
    std::string line;
    while (!line.ends_with("\r\n")) line += AsText(Read(1));
    return line.substr(0, line.size() - 2);
}

void TcpStream::Stall() {
    while (true) Read(1);
}

void TcpStream::Write(ByteSpan bytes) {
    const std::scoped_lock lock(_writeMutex);
    while (!bytes.empty()) {
        const ssize_t count = _tls ? SSL_write(_tls.get(), bytes.data(), static_cast<int>(bytes.size()))
                                   : send(_socket.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count <= 0) return;
        bytes = bytes.subspan(count);
    }
}

void TcpStream::Drop() {
    shutdown(_socket.Number(), SHUT_RDWR);
}

void TcpStream::EndWrites() {
    shutdown(_socket.Number(), SHUT_WR);
}

TcpServer::TcpServer(Handler handler, std::optional<TestCertificate> certificate)
    : _port(SOCK_STREAM), _handler(std::move(handler)), _certificate(std::move(certificate)) {
    if (_certificate) std::signal(SIGPIPE, SIG_IGN);  // OpenSSL writes without MSG_NOSIGNAL.
    listen(_port.Socket(), SOMAXCONN);
    _acceptor = Worker([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (_port.Readable()) Accept();
        }
    });
}

TcpServer::~TcpServer() {
    _acceptor = {};
    for (const auto& weak : _streams) {
        if (const auto stream = weak.lock()) stream->Drop();
    }
}

void TcpServer::Accept() {
    const int socket = accept4(_port.Socket(), nullptr, nullptr, SOCK_CLOEXEC);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const auto stream = std::make_shared<TcpStream>(socket);
    _streams.push_back(stream);
    _connections.emplace_back([this, stream](const std::stop_token&) {
        try {
            if (_certificate) stream->AcceptTls(*_certificate);
            _handler(stream);
        } catch (const TcpStream::Closed&) {
        }
        stream->Drop();
    });
}

}  // namespace Velmor::Testing
