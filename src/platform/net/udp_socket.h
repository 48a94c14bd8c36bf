#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/bytes.h"
#include "platform/net/resolver.h"
#include "platform/storage/file_descriptor.h"

namespace Velmor {

/// A UDP socket tied to one peer. No call on it ever waits.
class UdpSocket {
public:
    /// Connects to the first of the addresses that the system can reach. Nothing is sent.
    static std::optional<UdpSocket> Connect(std::span<const SocketAddress> addresses);

    /// False when the socket has failed. A datagram that finds the system's buffer full is just lost, as on the way.
    bool Send(ByteSpan datagram);

    /// The next waiting datagram, cut to the size of `buffer`; none when nothing waits or the socket reports an error.
    std::optional<ByteSpan> Receive(std::span<std::uint8_t> buffer);

private:
    explicit UdpSocket(int descriptor) : _descriptor(std::make_unique<FileDescriptor>(descriptor)) {}

    std::unique_ptr<FileDescriptor> _descriptor;
};

}  // namespace Velmor
