/*
 * Runs one client connection over datagrams, with a reliable channel carried by the KCP engine and
 * an unreliable one beside it. Connect opens the socket, the handshake follows, and from then on
 * Tick has to be called regularly: it reads datagrams into the engine, checks the link's health,
 * hands messages to OnData and lets the engine send. A reliable message gets a KcpHeader byte and
 * goes through the engine, whose datagrams then get a channel byte. OnSocketLost and Disconnect
 * both set the state before they call OnDisconnected. The send and receive buffers are members,
 * reused from call to call.
 */
#include "backend/client/transport/kcp_connection.h"

#include <algorithm>
#include <chrono>

#include "backend/client/transport/framing.h"
#include "base/log.h"

namespace Velmor::Dravo {
namespace {

constexpr std::size_t MAX_CONTENT_SIZE = KcpConnection::MAX_KCP_MESSAGE_SIZE - sizeof(KcpHeader);
constexpr std::uint32_t MAX_UNANSWERED_PINGS = 2;
/// Twice what an honest server can have in flight. A flood must not keep a tick from ending.
constexpr int MAX_DATAGRAMS_PER_TICK = 2 * KcpConnection::KCP_RECEIVE_WINDOW_SIZE;

// The cast wraps after about 49.7 days. Times are compared by unsigned subtraction, which stays
// right across the wrap: 5 minus 4294967290 gives 11.
std::uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string NameOf(KcpHeader header) {
    // Indexed by the header's number, so the order must follow KcpHeader. A number beyond the
    // list, which the server can send, is shown in digits.
    constexpr std::array NAMES{"None", "Handshake", "Ping", "Data", "Disconnect", "Chunk", "CompressedChunk", "Batch"};
    const auto number = static_cast<std::size_t>(header);
    return number < NAMES.size() ? NAMES[number] : std::to_string(number);
}

std::string InvalidHeader(KcpHeader header, std::string_view state) {
    return Format("KCP: received invalid header {0} while {1}. Disconnecting the connection.", NameOf(header), state);
}

}  // namespace

KcpConnection::KcpConnection() : KcpConnection(std::make_unique<UdpSocketWrapper>(), SteadyMilliseconds) {}

KcpConnection::KcpConnection(std::unique_ptr<DatagramSocket> socket, TimeSource time)
    : _socket(std::move(socket)),
      _time(std::move(time)),
      _kcp(ENGINE_SETTINGS, [this](ByteSpan segments) { SendDatagram(KcpChannel::Reliable, segments); }) {}

void KcpConnection::Connect(const std::string& host, std::uint16_t port, std::uint32_t timeout,
                            std::uint32_t authenticationTimeout, const std::stop_token& stop) {
    if (std::exchange(_started, true)) return;
    _timeout = timeout;
    _authenticationTimeout = authenticationTimeout > 0 ? authenticationTimeout : timeout;
    // Set before the socket starts, so that no event can come before its handler.
    _socket->OnConnected = [this] { OnSocketConnected(); };
    _socket->OnDisconnected = [this] { OnSocketLost(); };
    _socket->Connect(host, port, stop);
}

void KcpConnection::OnSocketConnected() {
    _state = KcpState::Connected;
    Log::Info("KcpState.Connected");
    _startTime = _time();
    SendReliable(KcpHeader::Handshake);
    // Lets the engine run now, so the handshake need not wait for the next Tick.
    TickOutgoing();
}

void KcpConnection::OnSocketLost() {
    _state = KcpState::Disconnected;
    OnDisconnected();
}

void KcpConnection::Disconnect() {
    // Many paths lead here, some from inside a callback; whoever comes second finds the connection
    // ended, and OnDisconnected is not called twice.
    if (Ended()) return;
    SendReliable(KcpHeader::Disconnect);
    // Sends the farewell while the socket is still open, which is why Dispose comes last.
    _kcp.Flush();
    if (Ended()) return;  // The socket failed just now, and has said so.

    Log::Info("KCP Connection: Disconnected.");
    _state = KcpState::Disconnected;
    OnDisconnected();
    _socket->Dispose();
}

void KcpConnection::Abort(const std::string& warning) {
    Log::Warning(warning);
    Disconnect();
}

// Runs a step of a tick so that an exception from it, or from a handler it calls, ends the
// connection rather than reaching the caller. A system_error is also a std::exception, so it has
// to be caught first to be logged as mere information.
template <class Step>
void KcpConnection::DisconnectOnFailure(Step step) {
    try {
        step();
    } catch (const std::system_error& error) {
        Log::Info("KCP Connection: Disconnecting because {0}. This is fine.", error.what());
        Disconnect();
    } catch (const std::exception& error) {
        Log::Error(error.what());
        Disconnect();
    }
}

bool KcpConnection::CheckCanSend() const {
    if (Ended()) Log::Warning("KcpConnection: tried sending while disconnected");
    return !Ended();
}

void KcpConnection::SendData(ByteSpan data, KcpChannel channel) {
    if (!CheckCanSend()) return;
    if (data.empty()) return Log::Warning("KcpConnection: tried sending empty message");

    const bool fits = data.size() <= MAX_CONTENT_SIZE;
    // Only the reliable channel splits a long message, since a lost piece of an unreliable one
    // would not be sent again.
    if (channel == KcpChannel::Reliable) return fits ? SendReliable(KcpHeader::Data, data) : SendChunks(data);
    if (fits) return SendUnreliable(data);
    Log::Warning("KcpConnection: message size is larger than MTU. This is not supported by unreliable channel.");
}

void KcpConnection::SendUnreliable(ByteSpan message) {
    if (message.size() <= UNRELIABLE_MAX_MESSAGE_SIZE) return SendDatagram(KcpChannel::Unreliable, message);
    Log::Error("Failed to send unreliable message of size {0} because it's larger than UnreliableMaxMessageSize={1}",
               message.size(), UNRELIABLE_MAX_MESSAGE_SIZE);
}

void KcpConnection::SendChunks(ByteSpan data) {
    constexpr std::size_t SIZE = ChunkAssembler::CHUNK_DATA_SIZE;
    // Rounds up: 2342 bytes make two chunks, 2343 make three. The most that fits is 255 times
    // 1171, or 298605 bytes.
    const std::size_t count = (data.size() + SIZE - 1) / SIZE;
    if (count > ChunkAssembler::MAX_CHUNKS) {
        return Log::Error("KcpConnection: dropped a message of {0} bytes, which needs more than {1} chunks",
                          data.size(), ChunkAssembler::MAX_CHUNKS);
    }

    ++_chunkedMessageId;
    ByteReader rest(data);
    // The one-byte index can count to 255 and stop; with a count of 256 it would wrap and never
    // end, so the check above has to come first.
    for (std::uint8_t index = 0; index < count; ++index) {
        _contentBuffer = {_chunkedMessageId, index, static_cast<std::uint8_t>(count)};
        Append(_contentBuffer, rest.Take(std::min(SIZE, rest.Remaining())));
        SendReliable(KcpHeader::Chunk, _contentBuffer);
    }
}

void KcpConnection::SendBatchReliable(std::span<const Bytes> messages, const std::function<Bytes(std::size_t)>& alone) {
    if (!CheckCanSend()) return;
    if (messages.empty()) return Log::Warning("KcpConnection: tried sending empty batch");

    Bytes& run = _contentBuffer;
    run.clear();
    for (std::size_t index = 0; index < messages.size();) {
        const Bytes& message = messages[index];
        // Messages are packed greedily, each with its three bytes of length. Were the limit 1000,
        // items of 400, 500 and 300 bytes would give one batch of 906 bytes and one of 303.
        if (run.size() + BATCH_LENGTH_BYTES + message.size() <= MAX_CONTENT_SIZE) {
            AppendBatchItem(run, message);
            ++index;
            continue;
        }
        Log::Warning("KcpConnection - SendBatchReliable: batch size is larger than MTU");
        if (run.empty()) {
            alone ? SendData(alone(index), KcpChannel::Reliable) : SendData(message, KcpChannel::Reliable);
            ++index;
        } else {
            // The index stays, so the message that did not fit is tried again with an empty run.
            SendReliable(KcpHeader::Batch, run);
        }
        // Needed in both cases: SendChunks builds its chunks in the same buffer.
        run.clear();
    }
    if (!run.empty()) SendReliable(KcpHeader::Batch, run);
}

void KcpConnection::SendReliable(KcpHeader header, ByteSpan content) {
    if (content.size() > MAX_CONTENT_SIZE) {
        return Log::Error("SendReliable failed. Message length ({0} bytes) is greater than the buffer size ({1})",
                          content.size() + sizeof header, MAX_KCP_MESSAGE_SIZE);
    }
    _kcpSendBuffer = {static_cast<std::uint8_t>(header)};
    Append(_kcpSendBuffer, content);
    // This only queues the message; its datagrams go out when the engine is updated or flushed.
    if (const Kcp::Result result = _kcp.Send(_kcpSendBuffer); result != Kcp::Result::Ok) {
        Log::Warning("Send failed with error={0} for content with length={1}", static_cast<int>(result),
                     content.size());
    }
}

void KcpConnection::SendDatagram(KcpChannel channel, ByteSpan content) {
    _socketSendBuffer = {static_cast<std::uint8_t>(channel)};
    Append(_socketSendBuffer, content);
    _socket->Send(_socketSendBuffer);
}

void KcpConnection::Tick() {
    TickIncoming();
    TickOutgoing();
}

void KcpConnection::TickIncoming() {
    ReadSocket();
    DisconnectOnFailure([this] {
        // Taken after the socket is read: an earlier time could lie before _lastReceiveTime, and
        // the unsigned difference would look like a huge silence.
        const std::uint32_t time = Now();
        if (!Ended()) CheckTimeout(time);
        if (!Ended()) CheckDeadLink();
        if (!Ended()) PingIfDue(time);
        if (!Ended()) CheckChoking();
        while (const std::optional<ByteSpan> message = ReceiveReliable()) {
            ByteReader reader(*message);
            const KcpHeader header{reader.AtEnd() ? std::uint8_t{0} : reader.Byte()};
            HandleReliable(header, reader.TakeRest(), time);
        }
    });
}

void KcpConnection::TickOutgoing() {
    if (!Ended()) DisconnectOnFailure([this] { _kcp.Update(Now()); });
}

void KcpConnection::ReadSocket() {
    // The engine measures its round trips against this.
    _kcp.SetTime(Now());
    for (int count = 0; count < MAX_DATAGRAMS_PER_TICK && !Ended(); ++count) {
        const std::optional<ReceivedDatagram> datagram = _socket->Receive(_socketReceiveBuffer);
        if (!datagram) return;
        // No honest server sends more than a datagram holds, so what had to be cut is no sign of life.
        if (datagram->Cut()) {
            Log::Warning("KCP: dropped a datagram of {0} bytes, more than the {1} that one may hold", datagram->Length,
                         _socketReceiveBuffer.size());
        } else if (!datagram->Bytes.empty()) {
            ProcessDatagram(datagram->Bytes);
        }
    }
}

void KcpConnection::ProcessDatagram(ByteSpan datagram) {
    // Whatever the datagram holds, it resets the timeout, even with an unknown channel. The caller
    // has made sure that there is a first byte.
    NoteSignOfLife();
    const ByteSpan content = datagram.subspan(CHANNEL_HEADER_SIZE);
    switch (KcpChannel{datagram.front()}) {
        case KcpChannel::Reliable:
            // The engine only takes in the segments here; ReceiveReliable fetches whole messages
            // later in the tick.
            if (const Kcp::Result result = _kcp.Input(content); result != Kcp::Result::Ok) {
                Log::Warning("KCP Input failed with error={0} for buffer with length={1}", static_cast<int>(result),
                             content.size());
            }
            return;
        case KcpChannel::Unreliable:
            if (Connected()) return OnData(content, KcpChannel::Unreliable, false);
            return Abort("KCP: received unreliable message in state Connected. Disconnecting the connection.");
    }
    Log::Warning("Invalid KCP channel header: {0}", datagram.front());
}

void KcpConnection::NoteSignOfLife() {
    _lastReceiveTime = Now();
    _pingsCount = 0;
}

// While Connected() holds and the last ping is recent, silence past the limit is not enough: with
// counts of 0, 1 and 2 the check waits, and a third unanswered ping ends it. Before the handshake
// is done there is no such grace.
void KcpConnection::CheckTimeout(std::uint32_t time) {
    const std::uint32_t limit = Connected() ? _timeout : _authenticationTimeout;
    if (time - _lastReceiveTime < limit) return;
    // After a pause of our own the server gets a few pings to answer, unless it must have given up on us by now.
    if (Connected() && _pingsCount <= MAX_UNANSWERED_PINGS && time - _lastPingTime < MAX_PINGLESS_INTERVAL) {
        return Log::Info("KCP: HandleTimeout - Waiting for ping {0}", _pingsCount);
    }
    Abort(Format("KCP: Connection timed out after not receiving any message for {0}ms. Disconnecting.", limit));
}

void KcpConnection::CheckDeadLink() {
    if (!_kcp.LinkDead()) return;
    Abort(Format("KCP Connection dead_link detected: a message was retransmitted {0} times without ack. Disconnecting.",
                 ENGINE_SETTINGS.DeadLink));
}

void KcpConnection::PingIfDue(std::uint32_t time) {
    if (time - _lastPingTime < PING_INTERVAL) return;
    SendReliable(KcpHeader::Ping);
    _lastPingTime = time;
    ++_pingsCount;
}

void KcpConnection::CheckChoking() {
    const Kcp::Backlog backlog = _kcp.GetBacklog();
    if (backlog.Total() < QUEUE_DISCONNECT_THRESHOLD) return;
    // Otherwise the farewell that Abort sends would stand behind the whole queue. The numbers
    // logged were taken before this.
    _kcp.ClearSendQueue();
    Abort(Format(
        "KCP: disconnecting connection because it can't process data fast enough.\n"
        "Queue total {0}>{1}. rcv_queue={2} snd_queue={3} rcv_buf={4} snd_buf={5}\n"
        "* Try to Enable NoDelay, decrease INTERVAL, disable Congestion Window (= enable NOCWND!), increase SEND/RECV "
        "WINDOW or compress data.\n"
        "* Or perhaps the network is simply too slow on our end, or on the other end.\n",
        backlog.Total(), QUEUE_DISCONNECT_THRESHOLD, backlog.ReceiveQueue, backlog.SendQueue, backlog.ReceiveBuffer,
        backlog.SendBuffer));
}

std::optional<ByteSpan> KcpConnection::ReceiveReliable() {
    const std::optional<std::size_t> size = Ended() ? std::nullopt : _kcp.PeekSize();
    if (!size) return std::nullopt;
    // Checked before Receive, so the buffer does not grow to a size that the other side chose.
    if (*size > MAX_KCP_MESSAGE_SIZE) {
        Abort(Format("KCP: possible allocation attack for msgSize {0} > buffer {1}. Disconnecting the connection.",
                     *size, MAX_KCP_MESSAGE_SIZE));
        return std::nullopt;
    }
    _kcp.Receive(_kcpReceiveBuffer);
    NoteSignOfLife();
    // A view of the shared buffer, good until the next call.
    return _kcpReceiveBuffer;
}

void KcpConnection::HandleReliable(KcpHeader header, ByteSpan content, std::uint32_t time) {
    // Ping and Disconnect count in either state. Connected() stands here for a finished handshake,
    // not for KcpState::Connected, in which the handshake is still awaited.
    if (header == KcpHeader::Ping) {
        _pingTime = time - _lastPingTime;
    } else if (header == KcpHeader::Disconnect) {
        Log::Info("KCP: received disconnect message");
        Disconnect();
    } else if (Connected()) {
        HandleAuthenticated(header, content);
    } else if (header == KcpHeader::Handshake) {
        Log::Info("KCP: received handshake");
        _state = KcpState::Authenticated;
        OnAuthenticated();
    } else {
        Abort(InvalidHeader(header, "Connected"));
    }
}

void KcpConnection::HandleAuthenticated(KcpHeader header, ByteSpan content) {
    switch (header) {
        case KcpHeader::Data:
            Log::Info("HandleReliableData");
            if (!content.empty()) return OnData(content, KcpChannel::Reliable, false);
            return Abort("KCP: received empty Data message while Authenticated. Disconnecting the connection.");
        case KcpHeader::Chunk: return HandleChunk(content, false);
        case KcpHeader::CompressedChunk: return HandleChunk(content, true);
        case KcpHeader::Handshake: return Abort(InvalidHeader(header, "Authenticated"));
        // Other headers, unknown numbers among them, are let pass here, whereas before the
        // handshake they end the connection.
        default: return;
    }
}

void KcpConnection::HandleChunk(ByteSpan content, bool compressed) {
    Log::Info("HandleReliableChunk");
    // More than the header is required, so ChunkAssembler::Add can read its three bytes and still
    // finds data.
    if (content.size() <= ChunkAssembler::CHUNK_HEADER_SIZE) {
        return Abort("KCP: received empty Chunk message while Authenticated. Disconnecting the connection.");
    }
    // The message lives only for this call, so a handler must copy what it wants to keep.
    if (const std::optional<Bytes> message = _chunks.Add(content)) OnData(*message, KcpChannel::Reliable, compressed);
}

}  // namespace Velmor::Dravo
