#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>

#include "backend/client/transport/chunk_assembler.h"
#include "backend/client/transport/udp_socket_wrapper.h"
#include "platform/net/kcp.h"

namespace Velmor::Dravo {

/// The first byte of every datagram.
enum class KcpChannel : std::uint8_t { Reliable = 1, Unreliable = 2 };

/// The first byte of every reliable message.
enum class KcpHeader : std::uint8_t { None, Handshake, Ping, Data, Disconnect, Chunk, CompressedChunk, Batch };

/// The client's end of a message channel to the UDP server. On top of KCP it adds a handshake, pings and time-outs,
/// chunks for long messages and batches for short ones.
///
/// It serves one connection and belongs to one thread at a time. Its events must not destroy it.
class KcpConnection {
public:
    enum class KcpState { Connected, Authenticated, Disconnected };

    /// Milliseconds from any start; they may wrap around.
    using TimeSource = std::function<std::uint32_t()>;

    static constexpr std::size_t CHANNEL_HEADER_SIZE = 1;
    static constexpr std::uint32_t PING_INTERVAL = 1000;
    static constexpr std::uint32_t MAX_PINGLESS_INTERVAL = 298000;
    static constexpr std::uint16_t KCP_SEND_WINDOW_SIZE = 4096;
    static constexpr std::uint16_t KCP_RECEIVE_WINDOW_SIZE = 4096;
    static constexpr std::size_t QUEUE_DISCONNECT_THRESHOLD = 10000;
    /// With the header byte.
    static constexpr std::size_t MAX_KCP_MESSAGE_SIZE = 1176;
    static constexpr std::size_t UNRELIABLE_MAX_MESSAGE_SIZE = 1199;

    static constexpr KcpSettings ENGINE_SETTINGS{.Conversation = 0,
                                                 .Interval = 10,
                                                 .FastResend = 2,
                                                 .SendWindow = KCP_SEND_WINDOW_SIZE,
                                                 .ReceiveWindow = KCP_RECEIVE_WINDOW_SIZE,
                                                 .Mtu = UNRELIABLE_MAX_MESSAGE_SIZE,
                                                 .DeadLink = 40};

    /// Over a real socket, in real time.
    KcpConnection();
    KcpConnection(std::unique_ptr<DatagramSocket> socket, TimeSource time);

    /// Sends the handshake. The two limits are of silence, in milliseconds, after and before it is answered. Blocks
    /// while the name is looked up, or until `stop` is requested.
    void Connect(const std::string& host, std::uint16_t port, std::uint32_t timeout,
                 std::uint32_t authenticationTimeout, const std::stop_token& stop = {});
    /// Tells the server, once and without waiting, and raises `OnDisconnected` unless that has been done.
    void Disconnect();

    KcpState State() const { return _state; }
    bool Connected() const { return _state == KcpState::Authenticated; }
    /// From our last ping to the server's last. Neither side answers a ping, so this is no round trip.
    std::uint32_t PingTime() const { return _pingTime; }

    /// What is sent reliably leaves with the next tick.
    void SendData(ByteSpan data, KcpChannel channel);
    /// A message that alone does not fit a batch goes by `SendData`, in the form that `alone` gives for its index, or
    /// as it stands without one: a caller's lone messages may be framed otherwise than its batch items.
    void SendBatchReliable(std::span<const Bytes> messages, const std::function<Bytes(std::size_t)>& alone = {});
    void SendUnreliable(ByteSpan message);

    void Tick();
    void TickIncoming();
    void TickOutgoing();

    std::function<void()> OnAuthenticated = [] {};
    /// The bytes are valid only during the call.
    std::function<void(ByteSpan data, KcpChannel channel, bool compressed)> OnData = [](ByteSpan, KcpChannel, bool) {};
    std::function<void()> OnDisconnected = [] {};

private:
    bool Ended() const { return _state == KcpState::Disconnected; }
    std::uint32_t Now() const { return _time() - _startTime; }

    void OnSocketConnected();
    void OnSocketLost();
    void Abort(const std::string& warning);
    template <class Step>
    void DisconnectOnFailure(Step step);

    bool CheckCanSend() const;
    void SendDatagram(KcpChannel channel, ByteSpan content);
    void SendReliable(KcpHeader header, ByteSpan content = {});
    void SendChunks(ByteSpan data);

    void ReadSocket();
    void ProcessDatagram(ByteSpan datagram);
    void NoteSignOfLife();
    void CheckTimeout(std::uint32_t time);
    void CheckDeadLink();
    void PingIfDue(std::uint32_t time);
    void CheckChoking();
    std::optional<ByteSpan> ReceiveReliable();
    void HandleReliable(KcpHeader header, ByteSpan content, std::uint32_t time);
    void HandleAuthenticated(KcpHeader header, ByteSpan content);
    void HandleChunk(ByteSpan content, bool compressed);

    std::unique_ptr<DatagramSocket> _socket;
    TimeSource _time;
    Kcp _kcp;
    ChunkAssembler _chunks;
    KcpState _state = KcpState::Disconnected;
    bool _started = false;

    // Reused, so that steady traffic allocates nothing.
    std::array<std::uint8_t, CHANNEL_HEADER_SIZE + UNRELIABLE_MAX_MESSAGE_SIZE> _socketReceiveBuffer{};
    Bytes _socketSendBuffer;
    Bytes _kcpReceiveBuffer;
    Bytes _kcpSendBuffer;
    /// The chunk or the batch that is being built.
    Bytes _contentBuffer;

    std::uint8_t _chunkedMessageId = 0;
    std::uint32_t _timeout = 0;
    std::uint32_t _authenticationTimeout = 0;
    std::uint32_t _startTime = 0;
    std::uint32_t _lastReceiveTime = 0;
    std::uint32_t _lastPingTime = 0;
    /// Pings sent since anything last came.
    std::uint32_t _pingsCount = 0;
    std::uint32_t _pingTime = 0;
};

}  // namespace Velmor::Dravo
