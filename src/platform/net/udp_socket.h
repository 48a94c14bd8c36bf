#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/bytes.h"
#include "platform/net/resolver.h"
#include "platform/storage/file_descriptor.h"

namespace Velmor {

/// What one receive gives: a datagram, or as much of it as fitted.
struct ReceivedDatagram {
    ByteSpan Bytes;
    /// The datagram's own length, which is larger than that of `Bytes` when it did not fit.
    std::size_t Length = 0;

    bool Cut() const { return Length > Bytes.size(); }
};

/// A UDP socket tied to one peer. No call on it ever waits.
class UdpSocket {
public:
    /// Connects to the first of the addresses that the system can reach. Nothing is sent.
    static std::optional<UdpSocket> Connect(std::span<const SocketAddress> addresses);

    /// False when the socket has failed. A datagram that finds the system's buffer full is just lost, as on the way.
    bool Send(ByteSpan datagram);

    /// The next waiting datagram, cut to the size of `buffer` and then said to be so; none when nothing waits or the
    /// socket reports an error.
    std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer);

private:
    explicit UdpSocket(int descriptor) : _descriptor(std::make_unique<FileDescriptor>(descriptor)) {}

    std::unique_ptr<FileDescriptor> _descriptor;
};

}  // namespace Velmor
