#pragma once

#include <memory>
#include <string>

#include "support/backend/test_server.h"

namespace Velmor::Testing {

struct TestAccount {
    int Id = 0;
    std::string Name;
    std::string Login;
    std::string Password;
    /// The bound login of each provider.
    std::map<std::string, std::string> Bindings;
    /// By key. A new account has all of the game's, with zero values.
    Json Attributes;
};

/// Teaches a `TestServer` accounts: registration, login, bindings, attributes, and the name and avatar actions.
/// A test overrides any one message with `TestServer::On`, and may let this object go before the server.
///
/// It reads each message in the one form that the server knows. A field that is missing or of another type fails the
/// test, as a request that the server cannot read does; such a request is answered "paramsWrong", and so is one with
/// a client key other than the one that `TestServer::Settings` gives, another protocol version, an action that the
/// server does not know or a write to an attribute without a name.
class TestAccounts {
public:
    static constexpr int FIRST_ID = 101;
    static constexpr int REGISTRATION_TIME = 1'700'000'000;

    explicit TestAccounts(TestServer& server);

    /// Accounts are numbered in order, and the nth always has the same credentials. So a server in a second process
    /// knows the account of the first after one call of this.
    int Add(const Json& attributes = Json::object());

    int Count() const;
    TestAccount Get(int id = FIRST_ID) const;
    void Change(int id, const std::function<void(TestAccount&)>& change);

    /// Changes an attribute on the server's side, and pushes that to the account's connections.
    void PushAttribute(int id, const std::string& key, const Json& value);

private:
    struct Book;

    TestServer& _server;
    std::shared_ptr<Book> _book;
};

}  // namespace Velmor::Testing
