#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/worker.h"
#include "platform/storage/file_descriptor.h"
#include "support/backend/test_certificate.h"

struct ssl_st;

namespace Velmor::Testing {

/// A socket bound to a free port of 127.0.0.1. One of type SOCK_STREAM that nobody listens on refuses connections.
class LoopbackPort {
public:
    explicit LoopbackPort(int type);

    int Socket() const { return _socket.Number(); }
    std::uint16_t Number() const { return _number; }
    /// "127.0.0.1:port".
    std::string Address() const { return "127.0.0.1:" + std::to_string(_number); }

    /// Waits a few milliseconds for something to read or accept.
    bool Readable() const;

private:
    FileDescriptor _socket;
    std::uint16_t _number = 0;
};

/// The server's side of one TCP connection. One thread reads; any may write, unless it speaks TLS.
class TcpStream {
public:
    /// What a read throws when the connection is over.
    struct Closed {};

    explicit TcpStream(int socket) : _socket(socket) {}

    /// A client's side, for the tests that speak to a server by hand. Its reads give up after 20 s, so that a server
    /// which says nothing cannot hold up the test for ever.
    static std::unique_ptr<TcpStream> Connect(std::uint16_t port);

    /// The port that the connection came in at.
    std::uint16_t LocalPort() const;

    void AcceptTls(const TestCertificate& certificate);

    Bytes Read(std::size_t size);
    /// Without its line break.
    std::string ReadLine();
    /// Answers nothing until the client goes.
    [[noreturn]] void Stall();

    void Write(ByteSpan bytes);
    void Write(std::string_view text) { Write(AsBytes(text)); }
    /// Cuts the connection.
    void Drop();
    /// Says that nothing more comes from this side, and goes on reading.
    void EndWrites();

private:
    FileDescriptor _socket;
    std::shared_ptr<ssl_st> _tls;
    std::mutex _writeMutex;
};

/// Serves each connection to a free loopback port on a thread of its own.
class TcpServer {
public:
    using Handler = std::function<void(const std::shared_ptr<TcpStream>&)>;

    explicit TcpServer(Handler handler, std::optional<TestCertificate> certificate = std::nullopt);
    ~TcpServer();

    const LoopbackPort& Port() const { return _port; }

private:
    void Accept();

    LoopbackPort _port;
    Handler _handler;
    std::optional<TestCertificate> _certificate;
    std::vector<std::weak_ptr<TcpStream>> _streams;
    std::vector<Worker> _connections;
    Worker _acceptor;
};

}  // namespace Velmor::Testing
