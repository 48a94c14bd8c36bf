#include "support/backend/test_accounts.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/format.h"

namespace Velmor::Testing {
namespace {

// Spelt out here, not taken from the client, so that a wrong one there shows.
constexpr char PARAMS_WRONG[] = "paramsWrong";
constexpr int PROTOCOL_VERSION = 6;

enum class Kind { Text, Integer, Flag, List, Any };

/// A field of a request as the server reads it.
struct Field {
    const char* Key;
    Kind Type;
    bool Optional = false;
    /// The one value that the server takes, when it takes only one.
    Json Only = nullptr;
};

constexpr bool OPTIONAL = true;

bool IsOf(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::Text: return value.is_string();
        case Kind::Integer: return value.is_number_integer();
        case Kind::Flag: return value.is_boolean();
        case Kind::List: return value.is_array();
        case Kind::Any: return true;
    }
    return false;
}

/// Whether `data` is a map that holds each field with its type, and the one value of a field that takes only one. A
/// field that is missing or of another type also fails the test in which the client sent it, since no server reads
/// that form; another value is only refused, as a server refuses another project's key.
bool Acceptable(const ServerRequest& request, const Json& data, std::initializer_list<Field> fields) {
    if (!data.is_object()) {
        ADD_FAILURE() << "The request " << request.Type << " came with data that is no map: " << data.dump();
        return false;
    }
    for (const Field& field : fields) {
        const auto value = data.find(field.Key);
        if (value == data.end() ? !field.Optional : !IsOf(*value, field.Type)) {
            ADD_FAILURE() << "The request " << request.Type << " came without a field \"" << field.Key
                          << "\" of its type: " << data.dump();
            return false;
        }
    }
    return std::ranges::all_of(fields, [&](const Field& field) {
        return field.Only.is_null() || data.value(field.Key, Json()) == field.Only;
    });
}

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
    explicit Book(std::string clientKey) : ClientKey(std::move(clientKey)) {}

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
        if (!Acceptable(request, request.Data,
                        {{"login", Kind::Text},
                         {"auth", Kind::Text},
                         {"version", Kind::Integer, false, PROTOCOL_VERSION},
                         {"appInfo", Kind::Text},
                         {"flagAutoJoinRoom", Kind::Flag},
                         {"flagCanPack", Kind::Flag, OPTIONAL},
                         ProjectKey()})) {
            return peer.Reply(request, PARAMS_WRONG);
        }
        const TestAccount* account = FindByLogin(request.Data.value("login", ""));
        if (!account) return peer.Reply(request, "noSuchUser");
        if (account->Password != request.Data.value("auth", "")) return peer.Reply(request, "loginDataWrong");
        Admit(*account, peer);
        peer.Reply(request, "ok", {{"id", account->Id}, {"connectionID", std::to_string(++LastConnectionId)}});
    }

    /// A device that is known already gets its old account back.
    void Register(const ServerRequest& request, ServerPeer& peer) {
        const bool readable = Acceptable(request, request.Data,
                                         {{"version", Kind::Integer, false, PROTOCOL_VERSION},
                                          {"appInfo", Kind::Text},
                                          ProjectKey(),
                                          {"auths", Kind::List},
                                          {"flagAutoJoinRoom", Kind::Flag},
                                          {"flagCanPack", Kind::Flag, OPTIONAL}});
        if (!readable || !std::ranges::all_of(request.Data["auths"], [&](const Json& auth) {
                return Acceptable(request, auth, {{"provider", Kind::Text}, {"login", Kind::Text}});
            })) {
            return peer.Reply(request, PARAMS_WRONG);
        }
        const Json& auths = request.Data["auths"];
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
        if (!Acceptable(
                request, request.Data,
                {ProjectKey(), {"provider", Kind::Text}, {"login", Kind::Text}, {"userID", Kind::Integer, OPTIONAL}})) {
            return peer.Reply(request, PARAMS_WRONG);
        }
        const TestAccount* owner = FindByBinding(request.Data);
        if (!owner) return peer.Reply(request, "noSuchAuth");
        peer.Reply(request, "ok", {{"isSame", owner->Id == request.Data.value("userID", 0)}, {"name", owner->Name}});
    }

    void Bind(const ServerRequest& request, ServerPeer& peer) {
        if (!Acceptable(request, request.Data,
                        {ProjectKey(),
                         {"provider", Kind::Text},
                         {"login", Kind::Text},
                         {"loginInt", Kind::Text},
                         {"authInt", Kind::Text},
                         {"auth", Kind::Text, OPTIONAL}})) {
            return peer.Reply(request, PARAMS_WRONG);
        }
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
        if (!Acceptable(request, request.Data,
                        {ProjectKey(), {"provider", Kind::Text}, {"login", Kind::Text}, {"auth", Kind::Text}})) {
            return peer.Reply(request, PARAMS_WRONG);
        }
        const TestAccount* owner = FindByBinding(request.Data);
        if (!owner) return peer.Reply(request, "noSuchAuth");
        peer.Reply(request, "ok", {{"uid", owner->Login}, {"password", owner->Password}});
    }

    static std::optional<Json> GetAll(TestAccount& account, const ServerRequest&) {
        return Json{{"data", KeyValueList(account.Attributes)}};
    }

    /// All or nothing: one write that the server cannot take refuses the others with it.
    static std::optional<Json> SetMulti(TestAccount& account, const ServerRequest& request) {
        if (!Acceptable(request, request.Data, {{"data", Kind::List}})) return std::nullopt;
        Json written = Json::object();
        for (const Json& write : request.Data["data"]) {
            const bool readable = Acceptable(
                request, write, {{"key", Kind::Text}, {"val", Kind::Any}, {"action", Kind::Text, false, "set"}});
            // No attribute has an empty name.
            if (!readable || write["key"] == "") return std::nullopt;
            written[write["key"].get<std::string>()] = write["val"];
        }
        account.Attributes.update(written);
        return Json{{"data", KeyValueList(written)}};
    }

    /// The actions that the server knows, with the field that each takes.
    static std::optional<Json> RunAction(TestAccount& account, const ServerRequest& request) {
        static const std::map<std::string, Field> ACTIONS{{"user.setName", {"name", Kind::Text}},
                                                          {"user.setAvatar", {"avatarID", Kind::Integer}},
                                                          {"game.finish", {"score", Kind::Integer}}};
        const Json& data = request.Data;
        if (!Acceptable(request, data, {{"actionID", Kind::Text}})) return std::nullopt;
        const auto action = ACTIONS.find(data["actionID"].get<std::string>());
        if (action == ACTIONS.end() || !Acceptable(request, data, {action->second})) return std::nullopt;

        if (action->first == "user.setName") account.Name = data["name"];
        if (action->first == "user.setAvatar") account.Attributes["avatarID"] = data["avatarID"];
        return Json{{"actionID", data["actionID"]}};
    }

    /// The account messages name the project by its key.
    Field ProjectKey() const { return {"ckey", Kind::Text, false, ClientKey}; }

    const std::string ClientKey;
    std::map<int, TestAccount> Accounts;
    int LastConnectionId = 0;
};

TestAccounts::TestAccounts(TestServer& server)
    : _server(server), _book(std::make_shared<Book>(server.Settings().at("client_key"))) {
    server.On("user.login", std::bind_front(&Book::LogIn, _book));
    server.On("auth.registerAndLogin", std::bind_front(&Book::Register, _book));
    server.On("auth.exists", std::bind_front(&Book::Exists, _book));
    server.On("auth.bind", std::bind_front(&Book::Bind, _book));
    server.On("auth.reset", std::bind_front(&Book::Reset, _book));

    const auto afterLogin = [&](const char* type, std::optional<Json> (*serve)(TestAccount&, const ServerRequest&)) {
        server.On(type, [book = _book, serve](const ServerRequest& request, ServerPeer& peer) {
            const int id = LoggedInId(peer);
            if (id == 0) return peer.Reply(request, "notLoggedIn");
            const std::optional<Json> reply = serve(book->Accounts.at(id), request);
            reply ? peer.Reply(request, "ok", *reply) : peer.Reply(request, PARAMS_WRONG);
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
