/*
 * Holds the steps that the transports share: packing messages on the caller's thread, and passing
 * events and received messages from the delivery thread to the main thread.
 */
#include "backend/client/transport/transport.h"

#include "backend/account/analytics.h"
#include "backend/client/dravo_config.h"
#include "backend/client/transport/transport_thread.h"

namespace Velmor::Dravo {
namespace {

constexpr std::size_t FIRST_BUFFER_BYTES = 10240;

}  // namespace

Transport::Transport(DravoConfig& config)
    : _config(config),
      _analytics(Analytics::GetInstance(config.ContextId)),
      _messageSerializationBuffer(FIRST_BUFFER_BYTES) {}

PackedMessage Transport::Pack(const DravoObject& message) {
    // The buffer is used again for the next message, while the packed one travels to another
    // thread, so it needs bytes of its own.
    PackedMessage packed{ToBytes(_messageSerializer.Serialize(_messageSerializationBuffer, message))};
    if (_config.CompressionEnabled) packed.MinBytesToCompress = _config.MinMessageBytesToCompress;
    return packed;
}

std::vector<PackedMessage> Transport::Pack(std::span<const DravoObject> messages) {
    std::vector<PackedMessage> packed;
    for (const DravoObject& message : messages) packed.push_back(Pack(message));
    return packed;
}

void Transport::Report(TransportThread& delivery, std::function<void()> event) {
    // The job holds up the delivery thread until the event has run, so nothing posted later can
    // overtake it.
    delivery.Post([&delivery, event = std::move(event)] { delivery.RunOnMainThread(event); });
}

void Transport::Deliver(const TransportThread& delivery, DravoObjectPtr message, Stopwatch::TimePoint arrival) {
    // Without a message the handler is not called.
    if (!message) return;
    delivery.RunOnMainThread(
        [this, message = std::move(message), arrival] { MessageReceivedHandler(*message, arrival); });
}

}  // namespace Velmor::Dravo
