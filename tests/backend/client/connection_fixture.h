#pragma once

#include <gmock/gmock.h>

#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_communicator_request.h"
#include "backend/client/dravo_config.h"
#include "backend/client/unauthorized_request.h"
#include "support/backend/recording_tracker.h"
#include "support/backend/test_server.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// A communicator, the server it talks to, and a record of what it has raised. The clock stands still unless stepped.
class ConnectionFixture : public testing::Test {
protected:
    struct Message {
        std::string Type;
        std::string ErrorCode;
        DravoObjectPtr Data;
        int Id;
    };

    ConnectionFixture() {
        Server.EchoUnhandled();
        // As a server does: only the account's credentials log in.
        Server.On("user.login", [](const ServerRequest& request, ServerPeer& peer) {
            const bool known =
                request.Data.value("login", "") == "login-1" && request.Data.value("auth", "") == "password-1";
            known ? peer.Reply(request, "ok", {{"id", 1}, {"connectionID", "c-1"}})
                  : peer.Reply(request, "loginDataWrong");
        });
        Communicator->ConnectionSucceeded.Add([this] { ++Openings; });
        Communicator->ConnectionFailed.Add([this](bool willRestore) { Failures.push_back(willRestore); });
        Communicator->MessageReceived.Add(
            [this](const std::string& type, const std::string& code, const DravoObjectPtr& data, int id) {
                Messages.push_back({type, code, data, id});
            });
    }

    void Start(Wire wire = Wire::WebSocket) {
        Config->InitializeFromJSON(Server.Settings(wire).dump());
        Communicator->Start();
    }

    void Connect(Wire wire = Wire::WebSocket) {
        Start(wire);
        WaitUntil([&] { return Communicator->Connected(); });
    }

    /// The data of a login that the server accepts.
    static DravoObjectPtr Credentials() { return MakeDravoObject({{"login", "login-1"}, {"auth", "password-1"}}); }

    void LogIn() {
        const auto announce = [this](const std::string&, const DravoObjectPtr&) { Auth.LoginSucceeded.Raise(); };
        UnauthorizedRequest::Create(Communicator.get(), "user.login", Credentials())->Request(announce);
        WaitUntil([&] { return Communicator->LoggedIn(); });
    }

    /// Has the server drop the connection, and lets the communicator restore it.
    void Reconnect() {
        Server.DropConnections();
        WaitUntil([&] { return !Communicator->Connected(); });
        StepFor(1000ms);
        WaitUntil([&] { return Communicator->Connected(); });
    }

    int Send(const std::string& type, DravoObjectPtr data = nullptr) {
        return Communicator->Client()->SendRequest(type, data);
    }

    /// A round trip: whatever was sent before it has been answered after it.
    void Settle() {
        const int id = Send("test.settle");
        WaitUntil([&] { return !Messages.empty() && Messages.back().Id == id; });
        Messages.pop_back();
    }

    static void WaitUntil(const std::function<bool()>& done) {
        if (!PumpUntil(done)) throw std::runtime_error("What the test waited for did not happen");
    }

    TestServer Server;
    RecordingTracker Tracker;
    LoginSource Auth;
    int Openings = 0;
    std::vector<bool> Failures;
    std::vector<Message> Messages;
    std::shared_ptr<DravoConfig> Config = std::make_shared<DravoConfig>();
    std::shared_ptr<DravoCommunicator> Communicator = std::make_shared<DravoCommunicator>(Config);
};

}  // namespace Velmor::Dravo
