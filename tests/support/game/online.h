#pragma once

#include "support/backend/test_accounts.h"
#include "support/backend/test_server.h"
#include "support/game/game.h"

namespace App::Testing {

/// A back end with accounts, to which the next game that starts is connected.
struct BackEnd {
    static constexpr char CLIENT_KEY[] = "test-client-key";

    explicit BackEnd(Wire wire = Wire::WebSocket) {
        Game::Configure({{"dravo_project", {{"client_key", CLIENT_KEY}, {"project_name", "storeys"}}},
                         {"dravo_service", Server.Settings(wire)}});
    }

    /// The first account's attribute; null while there is no account.
    Json Attribute(const char* key) const {
        return Accounts.Count() > 0 ? Accounts.Get().Attributes.value(key, Json()) : Json();
    }

    TestServer Server;
    TestAccounts Accounts{Server};
};

}  // namespace App::Testing
