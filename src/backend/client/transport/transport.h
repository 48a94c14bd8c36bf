#pragma once

#include <span>
#include <vector>

#include "backend/client/serialization/message_pack.h"
#include "backend/client/stopwatch.h"
#include "backend/client/transport/framing.h"
#include "base/callback.h"

namespace Velmor::Dravo {

class Analytics;
class DravoConfig;
class TransportThread;

/// Carries messages to and from the server.
///
/// Its owner deals with it on the main thread only, and the handlers are called there, in the order things happened;
/// they may disconnect or destroy it. Behind that it has two threads. The network thread compresses, sends and keeps
/// the timers, and never waits for the main thread. The delivery thread unpacks one message at a time and waits until
/// the main thread has handled it. Disconnecting releases and joins both.
class Transport {
public:
    virtual ~Transport() = default;

    /// These pack the messages before they return, so no other thread ever sees the caller's objects.
    virtual void SendMessage(const DravoObject& message) = 0;
    virtual void SendBatch(std::span<const DravoObject> messages) = 0;

    Callback<> ConnectionOpenedHandler;
    Callback<> ConnectionClosedHandler;
    /// With the time at which the message came off the network.
    Callback<const DravoObject&, Stopwatch::TimePoint> MessageReceivedHandler;

protected:
    explicit Transport(DravoConfig& config);

    PackedMessage Pack(const DravoObject& message);
    std::vector<PackedMessage> Pack(std::span<const DravoObject> messages);

    /// From any thread: runs `event` on the main thread after all that `delivery` has been given before.
    static void Report(TransportThread& delivery, std::function<void()> event);
    /// On the delivery thread: hands a message, if there is one, to the handler.
    void Deliver(const TransportThread& delivery, DravoObjectPtr message, Stopwatch::TimePoint arrival);

    DravoConfig& _config;
    Analytics& _analytics;
    /// Delivery thread only.
    DravoMessageCompressor _messageCompressor;

private:
    MessagePack::MessagePackSerializerNonAlloc _messageSerializer;
    Bytes _messageSerializationBuffer;
};

}  // namespace Velmor::Dravo
