#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "base/bytes.h"

namespace Velmor {

/// Times are in milliseconds and windows in segments.
struct KcpSettings {
    /// Both ends must agree on it.
    std::uint32_t Conversation = 0;
    /// How often `Update` sends what is due.
    std::uint32_t Interval = 10;
    /// A segment is sent again early once this many acknowledgements have passed it over; 0 for never.
    std::uint32_t FastResend = 2;
    std::uint16_t SendWindow = 128;
    std::uint16_t ReceiveWindow = 128;
    /// The longest datagram that is put out.
    std::size_t Mtu = 1400;
    /// The link counts as dead once one segment has been sent again this often.
    std::uint32_t DeadLink = 20;
    /// Where both ends start counting. The protocol says 0; tests start just before the wrap-around.
    std::uint32_t FirstSequence = 0;
};

/// One end of the KCP protocol: whole messages, once each and in order, over datagrams that get lost, repeated and
/// reordered. It always works in the protocol's no-delay mode and without a congestion window.
///
/// It knows neither socket nor clock, and belongs to one thread.
class Kcp {
public:
    static constexpr std::size_t HEADER_SIZE = 24;

    enum class Result {
        Ok = 0,
        WrongConversation = -1,
        Truncated = -2,
        UnknownCommand = -3,
        MessageTooLong = -4,
    };

    /// Counts of segments.
    struct Backlog {
        std::size_t SendQueue = 0;      ///< Waiting for room in the window.
        std::size_t SendBuffer = 0;     ///< Sent, from the oldest that is not acknowledged on.
        std::size_t ReceiveBuffer = 0;  ///< Waiting for an earlier one.
        std::size_t ReceiveQueue = 0;   ///< Waiting for `Receive`.

        std::size_t Total() const { return SendQueue + SendBuffer + ReceiveBuffer + ReceiveQueue; }
    };

    /// Takes each datagram to send. The bytes are valid only during the call, which must not call back in.
    using Output = std::function<void(ByteSpan datagram)>;

    Kcp(const KcpSettings& settings, Output output);

    /// Queues a message; it leaves with a later flush.
    Result Send(ByteSpan message);

    /// Takes a datagram from the peer. The segments before a bad one still count.
    Result Input(ByteSpan datagram);

    /// The size of the next message, if it is whole.
    std::optional<std::size_t> PeekSize() const;
    /// Replaces the content of `message` with the next one; false if that is not whole yet.
    bool Receive(Bytes& message);

    /// Milliseconds from any start; they may wrap around.
    void SetTime(std::uint32_t now) { _now = now; }
    /// Sets the time, and flushes once per interval.
    void Update(std::uint32_t now);
    /// Sends the acknowledgements, the new segments that the windows allow, and the repeats that are due.
    void Flush();

    bool LinkDead() const { return _linkDead; }
    Backlog GetBacklog() const;
    /// Drops what has not been sent. That may cut a message in two, so it is for closing only.
    void ClearSendQueue();

private:
    enum class Command : std::uint8_t { Push = 81, Acknowledge = 82, AskWindow = 83, TellWindow = 84 };

    struct Header {
        std::uint32_t Conversation = 0;
        Command Kind = Command::Push;
        /// How many more segments the message has after this one.
        std::uint8_t Fragment = 0;
        std::uint16_t Window = 0;
        std::uint32_t Timestamp = 0;
        std::uint32_t Sequence = 0;
        /// The first sequence number that the sender has not received.
        std::uint32_t Unacknowledged = 0;
        std::uint32_t Length = 0;
    };

    struct Outgoing {
        Bytes Data;
        std::uint8_t Fragment = 0;
        bool Acknowledged = false;
        std::uint32_t Transmissions = 0;
        std::uint32_t SentAt = 0;
        std::uint32_t Timeout = 0;
        std::uint32_t TimesPassedOver = 0;
    };

    struct Incoming {
        Bytes Data;
        std::uint8_t Fragment = 0;
        bool Present = false;
    };

    struct Receipt {
        std::uint32_t Sequence;
        std::uint32_t Timestamp;
    };

    static Header ReadHeader(ByteReader& reader);

    Result InputSegment(ByteReader& reader, std::optional<Receipt>& newestReceipt);
    void AcknowledgeBefore(std::uint32_t sequence);
    void Acknowledge(std::uint32_t sequence);
    void MeasureRoundTrip(std::uint32_t sentAt);
    void CountPassedOver(const Receipt& receipt);
    void Store(const Header& header, ByteSpan data);

    Incoming& Slot(std::size_t offset);
    const Incoming& Slot(std::size_t offset) const;
    std::uint16_t FreeWindow() const;

    void ProbeWindow();
    void FlushSegments();
    bool PrepareTransmission(Outgoing& segment);
    void Emit(Command command, const Receipt& stamp = {}, std::uint8_t fragment = 0, ByteSpan data = {});
    void FinishDatagram();

    Bytes CopyToSpare(ByteSpan data);
    void Recycle(Bytes&& buffer);

    const KcpSettings _settings;
    const Output _output;
    std::uint32_t _now = 0;
    std::optional<std::uint32_t> _nextFlush;

    /// In sequence from `_sendBase`; the first `_inFlight` have been sent.
    std::deque<Outgoing> _outgoing;
    std::uint32_t _sendBase;
    std::size_t _inFlight = 0;
    std::uint16_t _peerWindow;
    bool _linkDead = false;

    std::uint32_t _smoothedRoundTrip = 0;
    std::uint32_t _roundTripVariance = 0;
    std::uint32_t _timeout;

    std::uint32_t _probeDelay = 0;
    std::uint32_t _probeAt = 0;
    bool _mustTellWindow = false;

    /// A ring, indexed by sequence number, of the window from `_receiveBase`; the first `_inOrder` have no gap.
    std::vector<Incoming> _incoming;
    std::uint32_t _receiveBase;
    std::size_t _inOrder = 0;
    std::size_t _stored = 0;
    std::vector<Receipt> _receipts;

    Bytes _datagram;
    std::size_t _datagramSize = 0;
    /// Buffers of segments that are done with, so that steady traffic allocates nothing.
    std::vector<Bytes> _spareBuffers;
};

}  // namespace Velmor
