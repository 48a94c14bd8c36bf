#include "platform/net/kcp.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace Velmor {
namespace {

constexpr std::uint32_t FIRST_TIMEOUT = 200;
constexpr std::uint32_t MIN_TIMEOUT = 30;
constexpr std::uint32_t MAX_TIMEOUT = 60'000;
constexpr std::uint32_t FIRST_PROBE_DELAY = 500;
constexpr std::uint32_t MAX_PROBE_DELAY = 60'000;
/// What the peer is taken to have room for until it says.
constexpr std::uint16_t FIRST_PEER_WINDOW = 128;
constexpr std::size_t MAX_FRAGMENTS = 255;
/// After so many tries only the timer repeats a segment, or a busy link would use up its tries in a moment.
constexpr std::uint32_t MAX_FAST_TRANSMISSIONS = 5;

/// How far `later` lies after `earlier`, where sequence numbers and times wrap around.
std::int32_t Distance(std::uint32_t earlier, std::uint32_t later) {
    return static_cast<std::int32_t>(later - earlier);
}

template <std::unsigned_integral T>
void PutLittle(std::uint8_t*& out, T value) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < sizeof value; ++i) *out++ = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Kcp::Kcp(const KcpSettings& settings, Output output)
    : _settings(settings),
      _output(std::move(output)),
      _sendBase(settings.FirstSequence),
      _peerWindow(FIRST_PEER_WINDOW),
      _timeout(FIRST_TIMEOUT),
      // A power of two, so that the ring stays in step when the sequence numbers wrap.
      _incoming(std::bit_ceil(std::size_t{settings.ReceiveWindow})),
      _receiveBase(settings.FirstSequence),
      _datagram(settings.Mtu) {
    if (settings.Mtu <= HEADER_SIZE) throw std::invalid_argument("The MTU leaves no room for data");
}

Kcp::Result Kcp::Send(ByteSpan message) {
    const std::size_t segmentSize = _settings.Mtu - HEADER_SIZE;
    std::size_t count = std::max<std::size_t>(1, (message.size() + segmentSize - 1) / segmentSize);
    // The peer must hold all the fragments at once, and its window is taken to be like ours.
    if (count > std::min<std::size_t>(MAX_FRAGMENTS, _settings.ReceiveWindow)) return Result::MessageTooLong;

    ByteReader rest(message);
    while (count-- > 0) {
        _outgoing.push_back({.Data = CopyToSpare(rest.Take(std::min(segmentSize, rest.Remaining()))),
                             .Fragment = static_cast<std::uint8_t>(count)});
    }
    return Result::Ok;
}

Kcp::Result Kcp::Input(ByteSpan datagram) {
    ByteReader reader(datagram);
    std::optional<Receipt> newestReceipt;
    Result result = Result::Ok;
    do {
        result = InputSegment(reader, newestReceipt);
    } while (result == Result::Ok && !reader.AtEnd());

    if (newestReceipt) {
        MeasureRoundTrip(newestReceipt->Timestamp);
        CountPassedOver(*newestReceipt);
    }
    return result;
}

Kcp::Header Kcp::ReadHeader(ByteReader& reader) {
    return {.Conversation = reader.Little<std::uint32_t>(),
            .Kind = Command{reader.Byte()},
            .Fragment = reader.Byte(),
            .Window = reader.Little<std::uint16_t>(),
            .Timestamp = reader.Little<std::uint32_t>(),
            .Sequence = reader.Little<std::uint32_t>(),
            .Unacknowledged = reader.Little<std::uint32_t>(),
            .Length = reader.Little<std::uint32_t>()};
}

Kcp::Result Kcp::InputSegment(ByteReader& reader, std::optional<Receipt>& newestReceipt) {
    if (reader.Remaining() < HEADER_SIZE) return Result::Truncated;
    const Header header = ReadHeader(reader);
    if (header.Conversation != _settings.Conversation) return Result::WrongConversation;
    if (header.Length > reader.Remaining()) return Result::Truncated;
    if (header.Kind < Command::Push || header.Kind > Command::TellWindow) return Result::UnknownCommand;
    const ByteSpan data = reader.Take(header.Length);

    _peerWindow = header.Window;
    AcknowledgeBefore(header.Unacknowledged);
    switch (header.Kind) {
        case Command::Push: Store(header, data); break;
        case Command::Acknowledge:
            Acknowledge(header.Sequence);
            if (!newestReceipt || Distance(newestReceipt->Sequence, header.Sequence) > 0) {
                newestReceipt = Receipt{header.Sequence, header.Timestamp};
            }
            break;
        case Command::AskWindow: _mustTellWindow = true; break;
        case Command::TellWindow: break;
    }
    return Result::Ok;
}

// In these the offset of a number from before the base wraps around, and so is as far out of range as one never sent.

void Kcp::AcknowledgeBefore(std::uint32_t sequence) {
    const std::uint32_t count = sequence - _sendBase;
    if (count > _inFlight) return;
    for (std::uint32_t i = 0; _inFlight > 0 && (i < count || _outgoing.front().Acknowledged); ++i) {
        Recycle(std::move(_outgoing.front().Data));
        _outgoing.pop_front();
        ++_sendBase;
        --_inFlight;
    }
}

void Kcp::Acknowledge(std::uint32_t sequence) {
    const std::uint32_t offset = sequence - _sendBase;
    if (offset >= _inFlight) return;
    _outgoing[offset].Acknowledged = true;
    AcknowledgeBefore(_sendBase);
}

void Kcp::CountPassedOver(const Receipt& receipt) {
    const std::uint32_t offset = receipt.Sequence - _sendBase;
    if (offset >= _inFlight) return;
    std::for_each_n(_outgoing.begin(), offset, [&](Outgoing& segment) {
        // A repeat that left after the acknowledged segment has not been overtaken by it.
        if (Distance(segment.SentAt, receipt.Timestamp) >= 0) ++segment.TimesPassedOver;
    });
}

/// The estimate of RFC 6298. An acknowledgement echoes the time of the very transmission it answers, so repeats count.
void Kcp::MeasureRoundTrip(std::uint32_t sentAt) {
    if (Distance(sentAt, _now) < 0) return;
    const std::uint32_t sample = std::clamp<std::uint32_t>(_now - sentAt, 1, MAX_TIMEOUT);
    if (_smoothedRoundTrip == 0) {
        _smoothedRoundTrip = sample;
        _roundTripVariance = sample / 2;
    } else {
        const std::uint32_t error = std::max(sample, _smoothedRoundTrip) - std::min(sample, _smoothedRoundTrip);
        _roundTripVariance = (3 * _roundTripVariance + error) / 4;
        _smoothedRoundTrip = (7 * _smoothedRoundTrip + sample) / 8;
    }
    _timeout =
        std::clamp(_smoothedRoundTrip + std::max(_settings.Interval, 4 * _roundTripVariance), MIN_TIMEOUT, MAX_TIMEOUT);
}

void Kcp::Store(const Header& header, ByteSpan data) {
    const std::int32_t offset = Distance(_receiveBase, header.Sequence);
    if (offset >= _settings.ReceiveWindow) return;
    // A repeat is acknowledged too: the first acknowledgement may have been lost.
    _receipts.push_back({header.Sequence, header.Timestamp});
    if (offset < 0 || Slot(offset).Present) return;

    Slot(offset) = {.Data = CopyToSpare(data), .Fragment = header.Fragment, .Present = true};
    ++_stored;
    while (_inOrder < _settings.ReceiveWindow && Slot(_inOrder).Present) ++_inOrder;
}

std::optional<std::size_t> Kcp::PeekSize() const {
    std::size_t size = 0;
    for (std::size_t offset = 0; offset < _inOrder; ++offset) {
        size += Slot(offset).Data.size();
        if (Slot(offset).Fragment == 0) return size;
    }
    return std::nullopt;
}

bool Kcp::Receive(Bytes& message) {
    if (!PeekSize()) return false;
    if (FreeWindow() == 0) _mustTellWindow = true;  // The peer is waiting for room.

    message.clear();
    for (bool more = true; more; ++_receiveBase, --_inOrder, --_stored) {
        Incoming& segment = Slot(0);
        // The first fragment changes places with the caller's buffer instead of being copied.
        message.empty() ? message.swap(segment.Data) : Append(message, segment.Data);
        Recycle(std::move(segment.Data));
        segment.Present = false;
        more = segment.Fragment != 0;
    }
    return true;
}

Kcp::Incoming& Kcp::Slot(std::size_t offset) {
    return _incoming[(_receiveBase + offset) & (_incoming.size() - 1)];
}

const Kcp::Incoming& Kcp::Slot(std::size_t offset) const {
    return _incoming[(_receiveBase + offset) & (_incoming.size() - 1)];
}

std::uint16_t Kcp::FreeWindow() const {
    return static_cast<std::uint16_t>(_settings.ReceiveWindow - _inOrder);
}

void Kcp::Update(std::uint32_t now) {
    SetTime(now);
    // Further away than an interval means that the clock has jumped.
    if (_nextFlush && *_nextFlush != now && *_nextFlush - now <= _settings.Interval) return;
    _nextFlush = now + _settings.Interval;
    Flush();
}

void Kcp::Flush() {
    for (const Receipt& receipt : _receipts) Emit(Command::Acknowledge, receipt);
    _receipts.clear();
    ProbeWindow();
    if (std::exchange(_mustTellWindow, false)) Emit(Command::TellWindow);
    FlushSegments();
    FinishDatagram();
}

/// Word that a full window has opened again can be lost, so we keep asking.
void Kcp::ProbeWindow() {
    if (_peerWindow > 0) {
        _probeDelay = 0;
        return;
    }
    if (_probeDelay > 0) {
        if (Distance(_probeAt, _now) < 0) return;
        Emit(Command::AskWindow);
    }
    _probeDelay = std::clamp(_probeDelay + _probeDelay / 2, FIRST_PROBE_DELAY, MAX_PROBE_DELAY);
    _probeAt = _now + _probeDelay;
}

void Kcp::FlushSegments() {
    const std::size_t window = std::min(_settings.SendWindow, _peerWindow);
    _inFlight = std::max(_inFlight, std::min(window, _outgoing.size()));

    std::uint32_t sequence = _sendBase;
    std::for_each_n(_outgoing.begin(), _inFlight, [&](Outgoing& segment) {
        if (PrepareTransmission(segment)) Emit(Command::Push, {sequence, _now}, segment.Fragment, segment.Data);
        ++sequence;
    });
}

/// False if the segment is not due.
bool Kcp::PrepareTransmission(Outgoing& segment) {
    if (segment.Acknowledged) return false;
    const bool overtaken = _settings.FastResend > 0 && segment.TimesPassedOver >= _settings.FastResend &&
                           segment.Transmissions < MAX_FAST_TRANSMISSIONS;
    if (segment.Transmissions == 0) {
        segment.Timeout = _timeout;
    } else if (_now - segment.SentAt >= segment.Timeout) {
        // Growing by a half of the estimate, where TCP would double, is what makes the protocol quick to recover.
        segment.Timeout = std::min(segment.Timeout + _timeout / 2, MAX_TIMEOUT);
    } else if (!overtaken) {
        return false;
    }

    segment.SentAt = _now;
    segment.TimesPassedOver = 0;
    if (segment.Transmissions++ >= _settings.DeadLink) _linkDead = true;
    return true;
}

void Kcp::Emit(Command command, const Receipt& stamp, std::uint8_t fragment, ByteSpan data) {
    if (_datagramSize + HEADER_SIZE + data.size() > _settings.Mtu) FinishDatagram();
    const std::uint16_t window = FreeWindow();
    const auto unacknowledged = static_cast<std::uint32_t>(_receiveBase + _inOrder);

    std::uint8_t* out = _datagram.data() + _datagramSize;
    PutLittle(out, _settings.Conversation);
    PutLittle(out, static_cast<std::uint8_t>(command));
    PutLittle(out, fragment);
    PutLittle(out, window);
    PutLittle(out, stamp.Timestamp);
    PutLittle(out, stamp.Sequence);
    PutLittle(out, unacknowledged);
    PutLittle(out, static_cast<std::uint32_t>(data.size()));
    // GCC copies byte by byte for the ranges form, and the payload is most of what a segment costs.
    std::copy(data.begin(), data.end(), out);
    _datagramSize += HEADER_SIZE + data.size();
}

void Kcp::FinishDatagram() {
    if (_datagramSize > 0) _output({_datagram.data(), std::exchange(_datagramSize, 0)});
}

Kcp::Backlog Kcp::GetBacklog() const {
    return {.SendQueue = _outgoing.size() - _inFlight,
            .SendBuffer = _inFlight,
            .ReceiveBuffer = _stored - _inOrder,
            .ReceiveQueue = _inOrder};
}

void Kcp::ClearSendQueue() {
    _outgoing.resize(_inFlight);
}

Bytes Kcp::CopyToSpare(ByteSpan data) {
    if (_spareBuffers.empty()) return ToBytes(data);
    Bytes buffer = std::move(_spareBuffers.back());
    _spareBuffers.pop_back();
    buffer.assign(data.begin(), data.end());
    return buffer;
}

void Kcp::Recycle(Bytes&& buffer) {
    _spareBuffers.push_back(std::move(buffer));
}

}  // namespace Velmor
