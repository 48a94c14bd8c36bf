#include "support/backend/test_accounts.h"

#include "base/format.h"

namespace Velmor::Testing {
namespace {

Json KeyValueList(const Json& values) {
    Json list = Json::array();
    for (const auto& [key, value] : values.items()) list.push_back({{"key", key}, {"val", value}});
    return list;
}

int LoggedInId(const ServerPeer& peer) {
    return peer.State.contains("userID") ? peer.State["userID"].get<int>() : 0;
}

}  // namespace

/// Used only under the server's lock.
struct TestAccounts::Book {
    TestAccount& Add() {
        const int id = FIRST_ID + static_cast<int>(Accounts.size());
        Json attributes{{"facebookBlob", ""}, {"noAds", false}, {"regTS", REGISTRATION_TIME}};
        for (const char* key : {"avatarID", "numPayments", "money", "boosterBlock", "boosterRotate", "boosterDelete",
                                "famePoints", "energy", "energyRefreshTS"}) {
            attributes[key] = 0;
        }
        return Accounts[id] = {.Id = id,
                               .Login = Format("login-{0}", id),
                               .Password = Format("password-{0}", id),
                               .Attributes = attributes};
    }

    TestAccount* FindByLogin(const std::string& login) {
        for (auto& [id, account] : Accounts) {
            if (account.Login == login) return &account;
        }
        return nullptr;
    }

    TestAccount* FindByBinding(const Json& binding) {
        for (auto& [id, account] : Accounts) {
            const auto bound = account.Bindings.find(binding.value("provider", ""));
            if (bound != account.Bindings.end() && bound->second == binding.value("login", "")) return &account;
        }
        return nullptr;
    }

    static void Admit(const TestAccount& account, ServerPeer& peer) { peer.State["userID"] = account.Id; }

    /// Only the login's reply names the connection.
    void LogIn(const ServerRequest& request, ServerPeer& peer) {
        const TestAccount* account = FindByLogin(request.Data.value("login", ""));
        if (!account) return peer.Reply(request, "noSuchUser");
        if (account->Password != request.Data.value("auth", "")) return peer.Reply(request, "loginDataWrong");
        Admit(*account, peer);
        peer.Reply(request, "ok", {{"id", account->Id}, {"connectionID", std::to_string(++LastConnectionId)}});
    }

    /// A device that is known already gets its old account back.
    void Register(const ServerRequest& request, ServerPeer& peer) {
        const Json auths = request.Data.value("auths", Json::array());
        TestAccount* known = auths.empty() ? nullptr : FindByBinding(auths[0]);
        TestAccount& account = known ? *known : Add();

        Json bound = Json::array();
        for (const Json& auth : auths) {
            account.Bindings[auth.value("provider", "")] = auth.value("login", "");
            bound.push_back({{"provider", auth["provider"]}});
        }
        // Registering logs the account in on this connection, as "user.login" does.
        Admit(account, peer);
        peer.Reply(request, "ok",
                   {{"id", account.Id},
                    {"uid", account.Login},
                    {"password", account.Password},
                    {"registrationDone", known == nullptr},
                    {"authsBinded", bound}});
    }

    void Exists(const ServerRequest& request, ServerPeer& peer) {
        const TestAccount* owner = FindByBinding(request.Data);
        if (!owner) return peer.Reply(request, "noSuchAuth");
        peer.Reply(request, "ok", {{"isSame", owner->Id == request.Data.value("userID", 0)}, {"name", owner->Name}});
    }

    void Bind(const ServerRequest& request, ServerPeer& peer) {
        TestAccount* account = FindByLogin(request.Data.value("loginInt", ""));
        if (!account || account->Password != request.Data.value("authInt", "")) {
            return peer.Reply(request, "loginDataWrong");
        }
        const std::string provider = request.Data.value("provider", "");
        if (TestAccount* owner = FindByBinding(request.Data)) owner->Bindings.erase(provider);
        account->Bindings[provider] = request.Data.value("login", "");
        peer.Reply(request);
    }

    void Reset(const ServerRequest& request, ServerPeer& peer) {
        const TestAccount* owner = FindByBinding(request.Data);
        if (!owner) return peer.Reply(request, "noSuchAuth");
        peer.Reply(request, "ok", {{"uid", owner->Login}, {"password", owner->Password}});
    }

    static Json GetAll(TestAccount& account, const Json&) { return {{"data", KeyValueList(account.Attributes)}}; }

    static Json SetMulti(TestAccount& account, const Json& data) {
        Json written = Json::object();
        for (const Json& write : data["data"]) written[write.value("key", "")] = write["val"];
        account.Attributes.update(written);
        return {{"data", KeyValueList(written)}};
    }

    static Json RunAction(TestAccount& account, const Json& data) {
        if (data["actionID"] == "user.setName") account.Name = data["name"];
        if (data["actionID"] == "user.setAvatar") account.Attributes["avatarID"] = data["avatarID"];
        return {{"actionID", data["actionID"]}};
    }

    std::map<int, TestAccount> Accounts;
    int LastConnectionId = 0;
};

TestAccounts::TestAccounts(TestServer& server) : _server(server), _book(std::make_shared<Book>()) {
    server.On("user.login", std::bind_front(&Book::LogIn, _book));
    server.On("auth.registerAndLogin", std::bind_front(&Book::Register, _book));
    server.On("auth.exists", std::bind_front(&Book::Exists, _book));
    server.On("auth.bind", std::bind_front(&Book::Bind, _book));
    server.On("auth.reset", std::bind_front(&Book::Reset, _book));

    const auto afterLogin = [&](const char* type, Json (*serve)(TestAccount&, const Json&)) {
        server.On(type, [book = _book, serve](const ServerRequest& request, ServerPeer& peer) {
            const int id = LoggedInId(peer);
            if (id == 0) return peer.Reply(request, "notLoggedIn");
            peer.Reply(request, "ok", serve(book->Accounts.at(id), request.Data));
        });
    };
    afterLogin("attr.getAll", &Book::GetAll);
    afterLogin("attr.setMulti", &Book::SetMulti);
    afterLogin("action.run", &Book::RunAction);
}

int TestAccounts::Add(const Json& attributes) {
    return _server.Locked([&] {
        TestAccount& account = _book->Add();
        account.Attributes.update(attributes);
        return account.Id;
    });
}

int TestAccounts::Count() const {
    return _server.Locked([&] { return static_cast<int>(_book->Accounts.size()); });
}

TestAccount TestAccounts::Get(int id) const {
    return _server.Locked([&] { return _book->Accounts.at(id); });
}

void TestAccounts::Change(int id, const std::function<void(TestAccount&)>& change) {
    _server.Locked([&] { change(_book->Accounts.at(id)); });
}

void TestAccounts::PushAttribute(int id, const std::string& key, const Json& value) {
    Change(id, [&](TestAccount& account) { account.Attributes[key] = value; });
    _server.ForEachPeer([&](ServerPeer& peer) {
        if (LoggedInId(peer) == id) peer.Push("attr.changed", {{"list", KeyValueList({{key, value}})}});
    });
}

}  // namespace Velmor::Testing
