#pragma once

#include <gmock/gmock.h>

#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/tables/tables_config.h"
#include "backend/api/dravo_api.h"
#include "backend/api/dravo_api_context.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "backend/client/unauthorized_request.h"
#include "support/backend/recording_tracker.h"
#include "support/backend/test_accounts.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {

using namespace Api;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The game's context and a server with accounts. The clock stands still unless stepped.
class ContextFixture : public testing::Test {
protected:
    ~ContextFixture() override {
        ContextTerminator::OnApplicationQuit();
        TablesConfig::Init({});
    }

    static DravoApiContext& Context() { return DravoApi::Context(); }
    static AuthSubsystem& Auth() { return Context().Auth(); }

    void Start(DravoContext& context = Context()) {
        context.Auth().LoginSucceeded.Add([this] { ++Logins; });
        context.Config().InitializeFromJSON(Settings.dump());
        context.Communicator()->Start();
    }

    void LogIn(DravoContext& context = Context()) {
        const int before = Logins;
        Start(context);
        WaitUntil([&] { return Logins > before; });
    }

    /// Ends the context as quitting does, so that the next use starts from what is stored.
    static void Quit() { ContextTerminator::OnApplicationQuit(); }

    /// Has the server drop the connection, and lets the communicator restore it.
    void Reconnect() {
        Server.DropConnections();
        WaitUntil([] { return !Context().Communicator()->Connected(); });
        StepFor(1000ms);
        WaitUntil([] { return Context().Communicator()->Connected(); });
    }

    /// A round trip: whatever was sent before it, either way, has arrived after it.
    static void Settle(DravoContext& context = Context()) {
        bool answered = false;
        const auto request = UnauthorizedRequest::Create(context.Communicator(), "test.settle");
        request->Request([&](const std::string&, const DravoObjectPtr&) { answered = true; });
        WaitUntil([&] { return answered; });
    }

    /// The data of the requests of one type so far, without the debug id that every request carries.
    std::vector<Json> Sent(const std::string& type) const {
        std::vector<Json> sent;
        for (const ServerRequest& request : Server.Requests(type)) sent.emplace_back(request.Data).erase("debugID");
        return sent;
    }

    void WaitForRequests(const std::string& type, std::size_t count) {
        WaitUntil([&] { return Server.Requests(type).size() >= count; });
    }

    static void WaitUntil(const std::function<bool()>& done) {
        if (!PumpUntil(done)) throw std::runtime_error("What the test waited for did not happen");
    }

    TestServer Server;
    TestAccounts Accounts{Server};
    RecordingTracker Tracker;
    Json Settings = Server.Settings();
    int Logins = 0;
};

}  // namespace Velmor::Dravo
