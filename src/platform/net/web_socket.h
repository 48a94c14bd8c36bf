#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace Velmor {

/// One client connection to a ws:// or wss:// address, run on a thread of its own. With wss:// the certificate must
/// be trusted by the system and name the host. Sends are not coalesced.
class WebSocket {
public:
    struct CloseFrame {
        std::uint16_t Code = 1000;
        std::string Reason;
    };

    struct Options {
        std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(5);
        std::chrono::milliseconds PingTimeout = std::chrono::seconds(5);
        /// The most that one read takes.
        std::size_t ReadBytes = std::size_t{64} << 10;
        /// The first size of the buffer in which messages are put together; it grows and never shrinks.
        std::size_t MessageBufferBytes = 0;
        /// A longer message ends the connection.
        std::size_t MaxMessageBytes = std::size_t{32} << 20;
        /// What a server's closing frame is answered with. Without it the answer repeats the server's code.
        std::optional<CloseFrame> CloseAnswer;
    };

    enum class Ending { ConnectFailed, TimedOut, ClosedByServer, SendFailed, ReceiveFailed };

    /// All three are called on the socket's thread and must not destroy it. `Closed` comes once, and last.
    struct Events {
        std::function<void()> Opened;
        std::function<void(Bytes message)> Received;
        std::function<void(Ending ending, const std::string& reason)> Closed;
    };

    using PongCallback = std::function<void(bool pong)>;

    /// Starts connecting and returns at once.
    WebSocket(std::string url, const Options& options, Events events);
    /// Tells the server that we leave, without waiting for its answer. Nothing is called back afterwards.
    ~WebSocket();

    bool IsOpen() const;

    /// Sends one binary message; dropped unless open. Any thread may call this and Ping.
    void Send(Bytes message);

    /// Calls back on the socket's thread: true on a pong, false when the time is up or the connection ends first.
    void Ping(PongCallback callback);

private:
    class Connection;
    std::unique_ptr<Connection> _connection;
};

}  // namespace Velmor
