// Beast is slow to compile: it stays in this one file.
#include "platform/net/web_socket.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <list>
#include <optional>
#include <thread>
#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/net/resolver.h"
#include "platform/net/web_socket_url.h"

namespace Velmor {
namespace {

namespace Asio = boost::asio;
namespace Ws = boost::beast::websocket;
using Tcp = Asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using PlainStream = Ws::stream<Tcp::socket, false>;
using SecureStream = Ws::stream<Asio::ssl::stream<Tcp::socket>, false>;

// How long a server that has sent its closing frame may take to drop the connection before we drop
// it.
constexpr std::chrono::milliseconds HANG_UP_TIMEOUT{500};

// Few handler types keep the number of Beast's template instances down.
using Completion = std::function<void(ErrorCode)>;
using TransferCompletion = std::function<void(ErrorCode, std::size_t)>;

std::vector<Tcp::endpoint> ToEndpoints(const std::vector<SocketAddress>& addresses) {
    std::vector<Tcp::endpoint> endpoints;
    for (const auto& [storage, size] : addresses) std::memcpy(endpoints.emplace_back().data(), &storage, size);
    return endpoints;
}

/// Makes the TLS handshake fail unless the certificate names `host`.
bool ExpectHost(SSL* tls, const std::string& host) {
    // A result of 1 means that `host` is a written IP address. It is then matched against the
    // certificate's addresses, and no server name is sent, as that extension takes names only.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str()) == 1) return true;
    // The second call is SSL_set_tlsext_host_name, whose macro holds an old-style cast.
    return SSL_set1_host(tls, host.c_str()) == 1 &&
           SSL_ctrl(tls, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str())) == 1;
}

}  // namespace

/// Everything but the public members runs on the connection's thread.
class WebSocket::Connection {
public:
    Connection(std::string url, const Options& options, Events events)
        : _options(options),
          _events(std::move(events)),
          _thread([this, url = std::move(url)](const std::stop_token& stop) { Run(url, stop); }) {}

    bool IsOpen() const { return _open; }

    void Send(Bytes message) {
        // Posting hands the message to the connection's thread, and `_open` is read there when its
        // turn comes. What is posted during the look-up waits for `_io.run()`, finds the
        // connection not yet open and is dropped.
        Asio::post(_io, [this, message = std::move(message)]() mutable {
            if (_open) Enqueue(std::move(message));
        });
    }

    void Ping(PongCallback callback) {
        Asio::post(_io, [this, callback = std::move(callback)]() mutable { StartPing(std::move(callback)); });
    }

private:
    // Only `_pings` owns one for long. Taking it out of the list destroys it, and with it the
    // timer, whose handler then finds its weak pointer empty.
    struct PendingPing {
        Asio::steady_timer Timeout;
        PongCallback Callback;
    };

    void Run(const std::string& url, const std::stop_token& stop) {
        _stop = stop;
        // Keeps `_io.run()` going when nothing is pending, so that a Ping after the connection has
        // ended is still answered with false.
        const auto work = Asio::make_work_guard(_io);
        // This runs on the thread that destroys the socket. The stop is posted, not made at once,
        // so that messages and pings posted before it have their turn first.
        const std::stop_callback wake(stop, [this] { Asio::post(_io, [this] { _io.stop(); }); });
        try {
            Connect(url);
        } catch (const std::exception& failure) {
            End(Ending::ConnectFailed, failure.what());
        }
        _io.run();
        SayGoodbye();
    }

    void Connect(const std::string& text) {
        const std::optional<WebSocketUrl> url = WebSocketUrl::Parse(text);
        if (!url) return End(Ending::ConnectFailed, "Not a WebSocket address");
        _url = *url;

        // One limit covers everything up to `Open`: if the look-up takes 2 of 5 seconds, 3 are
        // left for connecting and the handshakes. The look-up blocks this thread, so it gets the
        // same limit itself; the timer's handler cannot run until `_io.run()`.
        _timeout.expires_after(_options.ConnectTimeout);
        _timeout.async_wait([this](ErrorCode cancelled) {
            if (!cancelled && !_open) End(Ending::TimedOut, "The connection timed out");
        });

        const auto endpoints = ToEndpoints(ResolveHost(_url.Host, _url.Port, _options.ConnectTimeout, _stop));
        if (endpoints.empty()) return End(Ending::ConnectFailed, "Could not resolve " + _url.Host);
        // Must come before `Socket()` is used, as it replaces the stream that holds the socket.
        if (_url.Secure) PrepareTls();

        Asio::async_connect(Socket(), endpoints, [this](ErrorCode error, const Tcp::endpoint&) {
            if (!Proceed(error, Ending::ConnectFailed)) return;
            // Set only now because `async_connect` opens the socket anew for each endpoint it
            // tries. A failure here is ignored: it costs speed, not the connection.
            Socket().set_option(Tcp::no_delay(true), error);
            _url.Secure ? ShakeHandsForTls() : Upgrade();
        });
    }

    void PrepareTls() {
        _tls.emplace(Asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(_tls->native_handle(), TLS1_2_VERSION);
        _tls->set_default_verify_paths();
        _tls->set_verify_mode(Asio::ssl::verify_peer);
        // The stream takes over the context's settings when it is built, so they are made first.
        // The host check must be in place before the handshake.
        SSL* tls = _stream.emplace<SecureStream>(_io, *_tls).next_layer().native_handle();
        if (!ExpectHost(tls, _url.Host)) throw std::runtime_error("The host name cannot be checked");
    }

    void ShakeHandsForTls() {
        std::get<SecureStream>(_stream).next_layer().async_handshake(Asio::ssl::stream_base::client,
                                                                     [this](ErrorCode error) {
                                                                         if (Proceed(error, Ending::ConnectFailed))
                                                                             Upgrade();
                                                                     });
    }

    void Upgrade() {
        WithStream([this](auto& stream) {
            stream.binary(true);
            stream.auto_fragment(false);
            stream.read_message_max(_options.MaxMessageBytes);
            // Beast calls this from inside a read, so pongs and closing frames are noticed only
            // while the chain of `Read` and `OnRead` goes on.
            stream.control_callback([this](Ws::frame_type type, boost::beast::string_view payload) {
                if (type == Ws::frame_type::pong) AnswerPings(true);
                if (type == Ws::frame_type::close) OnCloseFrame(std::string(payload));
            });
            stream.async_handshake(_url.Authority, _url.Target, Completion([this](ErrorCode error) {
                                       if (Proceed(error, Ending::ConnectFailed)) Open();
                                   }));
        });
    }

    void Open() {
        _timeout.cancel();
        _incoming.reserve(_options.MessageBufferBytes);
        // Set before `Opened`, so that a message sent from that handler is not dropped. Reading
        // starts after it, so `Received` cannot come first.
        _open = true;
        _events.Opened();
        Read();
    }

    void Read() {
        WithStream([this](auto& stream) {
            stream.async_read_some(_incoming, _options.ReadBytes,
                                   TransferCompletion([this](ErrorCode error, std::size_t) { OnRead(error); }));
        });
    }

    /// Beast answers it unless we have sent a closing frame of our own by the time this returns, and would then wait
    /// for ever for the server to hang up.
    void OnCloseFrame(std::string reason) {
        _closeReason = std::move(reason);
        if (_options.CloseAnswer)
            Close({static_cast<Ws::close_code>(_options.CloseAnswer->Code), _options.CloseAnswer->Reason});
        // The answer waits for the write under way, however long that takes.
        if (_outgoing.empty()) AwaitHangUp();
    }

    void AwaitHangUp() {
        // If the server hangs up sooner, the read fails and `OnRead` ends the connection. `End`
        // then cancels this wait, and the second `End` from its handler does nothing.
        _timeout.expires_after(HANG_UP_TIMEOUT);
        _timeout.async_wait([this](ErrorCode) { End(Ending::ClosedByServer, *_closeReason); });
    }

    void OnRead(ErrorCode error) {
        if (error && _closeReason) return End(Ending::ClosedByServer, *_closeReason);
        if (!Proceed(error, Ending::ReceiveFailed)) return;

        bool complete = false;
        WithStream([&](auto& stream) { complete = stream.is_message_done(); });
        // A read may bring only part of a message: one of 150 KiB needs at least three reads of 64
        // KiB. Until the last, `_incoming` keeps what has come. Clearing it keeps its memory for
        // the next message.
        if (complete) {
            const auto* first = static_cast<const std::uint8_t*>(_incoming.data().data());
            _events.Received(Bytes(first, first + _incoming.size()));
            _incoming.clear();
        }
        Read();
    }

    /// None stands for a ping. Beast takes one write at a time, and nothing after the closing handshake has begun.
    void Enqueue(std::optional<Bytes> message) {
        if (_closeReason) return;
        _outgoing.push_back(std::move(message));
        // The front entry is the one being written. A size of 1 means that the queue was empty, so
        // nothing is under way; otherwise `OnWritten` starts this one in its turn.
        if (_outgoing.size() == 1) Write();
    }

    void Write() {
        WithStream([this](auto& stream) {
            if (const std::optional<Bytes>& message = _outgoing.front()) {
                // Beast reads the bytes in place until the write is done. The entry therefore
                // stays at the front till `OnWritten`, and a deque does not move its elements when
                // more are added behind.
                stream.async_write(Asio::buffer(*message),
                                   TransferCompletion([this](ErrorCode error, std::size_t) { OnWritten(error); }));
            } else {
                stream.async_ping({}, Completion([this](ErrorCode error) { OnWritten(error); }));
            }
        });
    }

    void OnWritten(ErrorCode error) {
        // A write that the closing handshake cut short is no failure of its own.
        if (error && _closeReason) return End(Ending::ClosedByServer, *_closeReason);
        if (error) return End(Ending::SendFailed, error.message());
        _outgoing.pop_front();
        if (_closeReason) return AwaitHangUp();
        if (!_outgoing.empty()) Write();
    }

    void StartPing(PongCallback callback) {
        if (!_open) return callback(false);
        const auto ping = std::make_shared<PendingPing>(
            PendingPing{Asio::steady_timer(_io, _options.PingTimeout), std::move(callback)});
        _pings.push_back(ping);
        ping->Timeout.async_wait([this, weak = std::weak_ptr(ping)](ErrorCode) {
            const auto unanswered = weak.lock();
            if (!unanswered) return;
            _pings.remove(unanswered);
            unanswered->Callback(false);
        });
        Enqueue(std::nullopt);
    }

    /// A server may answer several pings with one pong.
    void AnswerPings(bool pong) {
        for (const auto& ping : std::exchange(_pings, {})) ping->Callback(pong);
    }

    bool Proceed(ErrorCode error, Ending endingOnError) {
        if (error) End(endingOnError, error.message());
        // False also without an error when the connection has ended meanwhile, as when the time
        // ran out just before a handshake succeeded.
        return !_ended;
    }

    void End(Ending ending, const std::string& reason) {
        // Several handlers may get here for one failure, since closing the socket makes whatever
        // is pending fail too. Only the first counts.
        if (std::exchange(_ended, true)) return;
        _open = false;
        _timeout.cancel();
        ErrorCode ignored;
        Socket().close(ignored);
        if (_stop.stop_requested()) return;
        AnswerPings(false);
        _events.Closed(ending, reason);
    }

    /// Writes what the socket takes without waiting, and then the closing frame.
    void SayGoodbye() {
        // Makes `End` do nothing for the handlers that run below, and dropping the pings silences
        // their callbacks.
        _ended = true;
        _pings.clear();
        if (!_open.exchange(false)) return;
        // A stopped context runs nothing until it is restarted. `poll` runs the handlers that are
        // ready and never waits; the first call is for queued messages, the second for the closing
        // frame.
        _io.restart();
        _io.poll();
        Close(Ws::close_code::normal);
        _io.poll();
    }

    /// Beast takes one closing frame a connection. If a write is under way, the frame waits for it and goes before
    /// Beast's own answer would.
    void Close(const Ws::close_reason& reason) {
        if (std::exchange(_closeSent, true)) return;
        WithStream([&](auto& stream) { stream.async_close(reason, Completion([](ErrorCode) {})); });
    }

    template <class Action>
    void WithStream(Action action) {
        std::visit(action, _stream);
    }

    Tcp::socket& Socket() {
        return std::visit([](auto& stream) -> Tcp::socket& { return boost::beast::get_lowest_layer(stream); }, _stream);
    }

    const Options _options;
    const Events _events;
    WebSocketUrl _url;
    std::stop_token _stop;
    // This and `_outgoing` are declared before `_io` and `_stream`, so they are destroyed after
    // them: unfinished reads and writes point into both.
    boost::beast::flat_buffer _incoming;
    std::deque<std::optional<Bytes>> _outgoing;

    Asio::io_context _io;
    std::optional<Asio::ssl::context> _tls;
    std::variant<PlainStream, SecureStream> _stream{std::in_place_type<PlainStream>, _io};
    Asio::steady_timer _timeout{_io};
    std::list<std::shared_ptr<PendingPing>> _pings;
    std::atomic<bool> _open = false;
    std::optional<std::string> _closeReason;
    bool _closeSent = false;
    bool _ended = false;

    std::jthread _thread;  // Last: it starts when the rest is built, and is joined before the rest goes.
};

WebSocket::WebSocket(std::string url, const Options& options, Events events)
    : _connection(std::make_unique<Connection>(std::move(url), options, std::move(events))) {}

// Here because `Connection` is incomplete in the header. The thread is asked to stop and joined,
// so this waits for a callback that is running.
WebSocket::~WebSocket() = default;

bool WebSocket::IsOpen() const {
    return _connection->IsOpen();
}

void WebSocket::Send(Bytes message) {
    _connection->Send(std::move(message));
}

void WebSocket::Ping(PongCallback callback) {
    _connection->Ping(std::move(callback));
}

}  // namespace Velmor
