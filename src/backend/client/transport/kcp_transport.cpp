/*
 * Runs a KCP connection on a network thread and brings its events to the main thread through a
 * delivery thread. Connecting builds a session, wires the connection's events and posts one job
 * that connects and makes the first tick; each tick then posts the next. Outgoing messages are
 * packed by the caller, and network jobs frame and send them. Responses are parsed on the delivery
 * thread, and reports of opening and closing wait in the same queue, so the handlers see
 * everything in order.
 */
#include "backend/client/transport/kcp_transport.h"

#include "backend/account/analytics.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_config.h"
#include "backend/client/transport/kcp_connection.h"
#include "backend/client/transport/transport_thread.h"

namespace Velmor::Dravo {

/// One connection with its threads. The connection is the network thread's until that has been stopped.
struct KcpTransport::Session {
    ~Session() {
        DebugLogger::Log("[DravoClient] StopNetworkLoop");
        // Both threads are joined before this one may touch the connection. The close that its
        // Disconnect raises is posted to a delivery thread that has stopped, so it never runs and
        // no handler is called.
        Delivery.Stop();
        Network.Stop();
        Connection.Disconnect();
    }

    KcpConnection Connection;
    TransportThread Network;
    TransportThread Delivery;
};

KcpTransport::KcpTransport(DravoConfig& config) : Transport(config) {}

KcpTransport::~KcpTransport() = default;

void KcpTransport::Connect() {
    if (Started()) return;
    // OnClosed leaves the flag set for the closed handler to read, so each new attempt has to
    // clear it.
    _connectionEstablished = false;
    const DravoConfig::UdpAddress address = _config.GetUdpAddress().value_or(DravoConfig::UdpAddress{});
    _analytics.ConnectionUrl = Format("{0}:{1}", address.Host, address.Port);

    _session = std::make_unique<Session>();
    Session& session = *_session;
    // The connection raises these events where it is used, on the network thread, so they only
    // queue work. The reference to the session holds because the session joins its threads before
    // its members go.
    session.Connection.OnAuthenticated = [this, &session] { Report(session.Delivery, [this] { OnOpened(); }); };
    session.Connection.OnDisconnected = [this, &session] { ReportClosed(session); };
    session.Connection.OnData = [this, &session](ByteSpan data, KcpChannel, bool compressed) {
        OnData(session, data, compressed);
    };

    DebugLogger::Log("[DravoClient] StartNetworkLoop");
    // Looking up the name may block, so it is a network job. Its stop token lets the session's
    // destructor cut the wait short.
    session.Network.Post([this, &session, address] {
        session.Connection.Connect(address.Host, address.Port, TIMEOUT, AUTHENTICATION_TIMEOUT,
                                   session.Network.StopToken());
        Tick(session);
    });
}

void KcpTransport::Disconnect() {
    if (Connected()) {
        OnClosed();
        if (Started()) return;  // The handler has connected again.
    }
    // An attempt still under way ends here, without the closed handler and without moving on to
    // the next address.
    _session.reset();
    _connectionEstablished = false;
}

void KcpTransport::OnOpened() {
    _connectionEstablished = true;
    DebugLogger::Log("[DravoClient] OnUdpClientConnected");
    ConnectionOpenedHandler();
}

void KcpTransport::OnClosed() {
    DebugLogger::Log("[DravoClient] OnUdpClientDisconnected");
    // The session goes first, so that Started is false and the handler may connect again. This
    // joins the delivery thread although one of its jobs is waiting for this very event: the stop
    // releases that wait.
    _session.reset();
    // A server that has worked is tried again.
    if (!_connectionEstablished && _config.NextUdpUrl()) DebugLogger::Log("[DravoClient] Next udp url");
    // Nothing may follow this call, as the handler may destroy the transport.
    ConnectionClosedHandler();
}

void KcpTransport::SendMessage(const DravoObject& message) {
    if (!Started()) return;
    // The message is packed here, on the caller's thread, and the job owns the result.
    _session->Network.Post([&connection = _session->Connection, packed = Pack(message)] {
        connection.SendData(KcpFraming::FrameRequest(packed), KcpChannel::Reliable);
    });
}

void KcpTransport::SendBatch(std::span<const DravoObject> messages) {
    if (messages.size() == 1) return SendMessage(messages.front());
    if (!Started()) return;
    _session->Network.Post([&connection = _session->Connection, packed = Pack(messages)] {
        std::vector<Bytes> items;
        for (const PackedMessage& message : packed) items.push_back(KcpFraming::FrameBatchItem(message));
        // An item has no length, which a request that goes alone must carry: so one that does not fit a batch leaves
        // as a request of its own, between the batches of those before and after it.
        connection.SendBatchReliable(items,
                                     [&packed](std::size_t index) { return KcpFraming::FrameRequest(packed[index]); });
    });
}

void KcpTransport::Tick(Session& session) {
    try {
        session.Connection.Tick();
        // Posted only after a tick that did not throw, so an exception ends the chain and the
        // report below closes the connection.
        session.Network.PostAfter(TICK_PERIOD, [this, &session] { Tick(session); });
    } catch (const std::exception& error) {
        DebugLogger::Log("[DravoClient] NetworkLoop - Exception: {0}", error.what());
        _analytics.TrackError("NetworkLoop error", std::current_exception(), {}, session.Network.StopToken());
        ReportClosed(session);
    }
}

void KcpTransport::OnData(Session& session, ByteSpan data, bool compressed) {
    DebugLogger::Log("[DravoClient] OnUdpClientDataReceived");
    if (!KcpFraming::IsResponse(data)) return;
    // The connection lends the bytes for this call only, so the job takes a copy. The arrival is
    // noted now, as the job may wait behind slow handlers.
    session.Delivery.Post([this, &session, response = ToBytes(data), compressed, arrival = Stopwatch::Now()] {
        Deliver(session.Delivery, KcpFraming::ParseResponse(response, compressed, _messageCompressor), arrival);
    });
}

void KcpTransport::ReportClosed(Session& session) {
    // Two reports for one session close it once: the first OnClosed destroys the queue in which
    // the second is waiting.
    Report(session.Delivery, [this] { OnClosed(); });
}

}  // namespace Velmor::Dravo
