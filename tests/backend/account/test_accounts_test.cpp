#include <gtest/gtest-spi.h>

#include "context_fixture.h"

namespace Velmor::Dravo {
namespace {

Json With(Json data, const char* key, const Json& value) {
    data[key] = value;
    return data;
}

Json Without(Json data, const char* key) {
    data.erase(key);
    return data;
}

struct RefusalCase {
    const char* Type;
    Json Data;
    /// The field of the wrong type or missing, which fails the test that sent it; none for a form that the server
    /// reads and turns down.
    const char* Malformed = nullptr;
};

std::vector<RefusalCase> RefusalCases() {
    const Json login{{"login", "login-101"}, {"auth", "password-101"},   {"version", 6},
                     {"appInfo", "{}"},      {"flagAutoJoinRoom", true}, {"ckey", "test-client-key"}};
    const Json auths = Json::array({{{"provider", "dvid"}, {"login", "device"}}});
    const Json registration{
        {"version", 6}, {"appInfo", "{}"}, {"ckey", "test-client-key"}, {"auths", auths}, {"flagAutoJoinRoom", true}};
    const Json bind{{"ckey", "test-client-key"},
                    {"provider", "fb"},
                    {"login", "7"},
                    {"loginInt", "login-101"},
                    {"authInt", "password-101"}};
    const Json money{{"key", "money"}, {"val", 5}, {"action", "set"}};
    const auto writes = [](const Json& write) { return Json{{"data", Json::array({write})}}; };

    return {
        {"user.login", With(login, "ckey", "another-project")},
        {"user.login", With(login, "version", 5)},
        {"user.login", Without(login, "version"), "version"},
        {"user.login", With(login, "version", "6"), "version"},
        {"user.login", Without(login, "ckey"), "ckey"},
        {"user.login", With(login, "login", 101), "login"},
        {"user.login", With(login, "flagCanPack", 1), "flagCanPack"},
        {"auth.registerAndLogin", With(registration, "ckey", "another-project")},
        {"auth.registerAndLogin", With(registration, "version", 7)},
        {"auth.registerAndLogin", Without(registration, "appInfo"), "appInfo"},
        {"auth.registerAndLogin", With(registration, "auths", auths[0]), "auths"},
        {"auth.registerAndLogin", With(registration, "auths", Json::array({Without(auths[0], "login")})), "login"},
        {"auth.exists", With(bind, "ckey", "another-project")},
        {"auth.exists", With(bind, "userID", "101"), "userID"},
        {"auth.bind", Without(bind, "authInt"), "authInt"},
        {"auth.reset", bind, "auth"},
        {"attr.setMulti", writes(Without(money, "key")), "key"},
        {"attr.setMulti", writes(With(money, "key", ""))},
        {"attr.setMulti", writes(With(money, "action", "inc"))},
        {"attr.setMulti", {{"data", money}}, "data"},
        {"action.run", {{"actionID", "user.dance"}}},
        {"action.run", {{"name", "Ada"}}, "actionID"},
        {"action.run", {{"avatarID", "3"}, {"actionID", "user.setAvatar"}}, "avatarID"},
        {"action.run", {{"actionID", "user.setName"}}, "name"},
    };
}

class TestAccountsTest : public ContextFixture {
protected:
    std::string Send(const std::string& type, const Json& data) {
        std::string answer;
        UnauthorizedRequest::Create(Context().Communicator(), type, DravoObject::FromJSONString(data.dump()))
            ->Request([&](const std::string& errorCode, const DravoObjectPtr&) { answer = errorCode; });
        WaitUntil([&] { return !answer.empty(); });
        return answer;
    }
};

// Once logged in the client adds no key of its own, so that each request goes out as the case has it.
TEST_F(TestAccountsTest, WhatAServerCannotTakeIsRefusedAndWhatItCannotReadFailsTheTest) {
    LogIn();
    const TestAccount before = Accounts.Get();

    for (const RefusalCase& refusal : RefusalCases()) {
        SCOPED_TRACE(refusal.Type + (" " + refusal.Data.dump()));
        std::string answer;
        if (refusal.Malformed) {
            EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(answer = Send(refusal.Type, refusal.Data),
                                                   "without a field \"" + std::string(refusal.Malformed) + "\"");
        } else {
            answer = Send(refusal.Type, refusal.Data);
        }
        EXPECT_EQ(answer, "paramsWrong");
    }

    EXPECT_EQ(Accounts.Count(), 1);
    const TestAccount after = Accounts.Get();
    EXPECT_EQ(after.Attributes, before.Attributes);
    EXPECT_EQ(after.Bindings, before.Bindings);
    EXPECT_EQ(after.Name, before.Name);
    EXPECT_TRUE(Context().Communicator()->LoggedIn());
}

}  // namespace
}  // namespace Velmor::Dravo
