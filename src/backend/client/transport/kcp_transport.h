#pragma once

#include <memory>

#include "backend/client/transport/transport.h"

namespace Velmor::Dravo {

/// Carries messages over UDP through a `KcpConnection`. It may connect again after each close.
class KcpTransport final : public Transport {
public:
    static constexpr std::chrono::milliseconds TICK_PERIOD{100};
    /// Milliseconds of silence that end a connection, after and before the handshake is answered.
    static constexpr std::uint32_t TIMEOUT = 3000;
    static constexpr std::uint32_t AUTHENTICATION_TIMEOUT = 5000;

    explicit KcpTransport(DravoConfig& config);
    /// Takes leave of the server, and raises nothing.
    ~KcpTransport() override;

    void Connect();
    /// An open connection raises the closed handler from in here, which must then not destroy the transport. An
    /// attempt that is called off raises nothing, as it says nothing of the server.
    void Disconnect();

    bool Started() const { return _session != nullptr; }
    /// From the opened handler to the closed one.
    bool Connected() const { return Started() && _connectionEstablished; }
    /// Tells the closed handler a lost connection from a failed attempt.
    bool ConnectionEstablished() const { return _connectionEstablished; }

    void SendMessage(const DravoObject& message) override;
    void SendBatch(std::span<const DravoObject> messages) override;

private:
    struct Session;

    // On the main thread.
    void OnOpened();
    void OnClosed();

    // On the network thread.
    void Tick(Session& session);
    void OnData(Session& session, ByteSpan data, bool compressed);
    void ReportClosed(Session& session);

    std::unique_ptr<Session> _session;
    bool _connectionEstablished = false;
};

}  // namespace Velmor::Dravo
