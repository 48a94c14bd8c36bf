/*
 * Runs the login of an API context against a scripted test server and checks the requests sent,
 * the events raised and what stays stored. With stored credentials the context sends user.login,
 * without them it registers, and after that it binds further ids such as the device or advertising
 * id to the account. Most tests first prepare accounts, credentials and server answers, then call
 * LogIn, or Start when the login is not meant to succeed at once. Settle, StepFor and WaitUntil
 * move things on before the checks.
 */
#include <atomic>
#include <thread>

#include "backend/account/auth/bindings.h"
#include "backend/account/auth/credentials.h"
#include "backend/account/auth/user_attribute_getter.h"
#include "backend/api/modules/badge_module.h"
#include "backend/api/modules/vars_module.h"
#include "backend/client/dravo_prefs.h"
#include "context_fixture.h"
#include "platform/device/device.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "support/scripted_identity_sdks.h"

namespace Velmor::Dravo {
namespace {

// The first account added gets this id, 101, and with it login-101 and password-101. The next one
// is 102.
constexpr int ME = TestAccounts::FIRST_ID;
const std::string REGISTER = "auth.registerAndLogin";

class AuthTest : public ContextFixture {
protected:
    // Puts the same account on the server and into the store of the unnamed context, so the next
    // start sends user.login instead of registering.
    void StoreKnownAccount() {
        const TestAccount account = Accounts.Get(Accounts.Add());
        Credentials{account.Login, account.Password}.Store("");
    }

    // Reads the client's own note that a provider is bound. What the server holds is a separate
    // matter and is checked through Accounts.
    static bool IsBound(const std::string& provider) {
        return Preferences::GetInt("com.velmor.dravo.AuthBinded_" + provider) == 1;
    }

    // Looks for each secret in the log and in preferences.json. The flush comes first, since the
    // file could otherwise lack the latest values and the check would pass for nothing.
    static void ExpectKeptSecret(std::initializer_list<std::string> secrets) {
        DataFolder::Flush();
        const std::string preferences = ReadFile(DataFolder::Path() / "preferences.json").value();
        for (const std::string& secret : secrets) {
            EXPECT_EQ(Sandbox::Logged(secret), 0) << secret;
            EXPECT_THAT(preferences, testing::Not(testing::HasSubstr(secret)));
        }
    }
};

TEST_F(AuthTest, FirstRunRegistersAndSecondProcessLogsIn) {
    // Notes the state at the moment of the event, because a check after the login could not tell
    // whether the listeners were called too early.
    std::vector<bool> loggedInWhenAnnounced;
    Auth().LoginSucceeded.Add([&] { loggedInWhenAnnounced.push_back(Context().Communicator()->LoggedIn()); });
    if (Sandbox::IsRestart()) {
        // The credentials come from the first process, but the account has to be added again so
        // that the server knows them.
        Accounts.Add();
        // The id is known before any connection is made, from what the first run stored.
        EXPECT_EQ(Auth().UserID(), ME);
        // The second run goes over UDP, so the stored login is shown to work on the other
        // transport as well.
        Settings = Server.Settings(Wire::Udp);
        LogIn();
        EXPECT_FALSE(Auth().JustRegistered());
        EXPECT_THAT(Sent(REGISTER), IsEmpty());
        EXPECT_THAT(Sent("user.login"), ElementsAre(Json{{"login", "login-101"},
                                                         {"auth", "password-101"},
                                                         {"version", 6},
                                                         {"appInfo", Context().Config().AppInfo},
                                                         {"flagAutoJoinRoom", true},
                                                         {"flagCanPack", true},
                                                         {"ckey", "test-client-key"}}));
        EXPECT_THAT(Tracker.EventsOf("user.login"), SizeIs(1));
    } else {
        LogIn();
        EXPECT_TRUE(Auth().JustRegistered());
        // Registering already names the device id as a way into the account, which is why no
        // auth.exists for it may follow.
        const Json auths = Json::array({Json{{"provider", "dvid"}, {"login", Device::UniqueIdentifier()}}});
        EXPECT_THAT(Sent(REGISTER), ElementsAre(Json{{"version", 6},
                                                     {"appInfo", Context().Config().AppInfo},
                                                     {"ckey", "test-client-key"},
                                                     {"auths", auths},
                                                     {"flagAutoJoinRoom", true},
                                                     {"flagCanPack", true}}));
    }

    Settle();
    EXPECT_EQ(Logins, 1);
    EXPECT_THAT(loggedInWhenAnnounced, ElementsAre(true));
    EXPECT_EQ(Auth().UserID(), ME);
    EXPECT_EQ(Tracker.UserIds.back(), "101");
    EXPECT_THAT(Sent("auth.exists"), IsEmpty()) << "the device was bound by registering";
    ExpectKeptSecret({"password-101", "test-client-key", Device::UniqueIdentifier()});

    Quit();
    if (!Sandbox::IsRestart()) Sandbox::Restart();
}

// The context's name goes in front of each provider login and into the storage key: "00-a0" is
// registered as "beta00-a0". The unnamed context must not gain credentials from this.
TEST_F(AuthTest, NamedContextRegistersUnderItsOwnLoginsAndKeys) {
    ScriptedAdvertisingId::Install("00-a0");
    LogIn(*DravoApiContext::GetInstance("beta"));

    EXPECT_THAT(Accounts.Get().Bindings, ElementsAre(testing::Pair("adid", "beta00-a0"),
                                                     testing::Pair("dvid", "beta" + Device::UniqueIdentifier())));
    EXPECT_EQ(CredentialStore::Get("com.velmor.dravo.betaAuthKey"), "password-101");
    EXPECT_FALSE(Credentials::Load("").Complete());
}

TEST_F(AuthTest, RejectedCredentialsAreDroppedForANewAccount) {
    Accounts.Add();
    // One login is unknown to the server, the other is known but has the wrong password. Both are
    // dropped in favour of registering.
    for (const Credentials& stale : {Credentials{"nobody", "x"}, Credentials{"login-101", "wrong"}}) {
        stale.Store("");
        LogIn();
        // The second round ends at 102 as well, not at 103, because the first round's registering
        // already tied this device to that account.
        EXPECT_EQ(Credentials::Load("").Password, "password-102");
        Quit();
    }
    // One connection for each round: the refused login and the registration after it share it.
    EXPECT_EQ(Server.Attempts(Wire::WebSocket), 2);
}

TEST_F(AuthTest, BusyServerIsAskedAgainLaterAndLaterUntilTheFifthAnswer) {
    StoreKnownAccount();
    Server.Answer("user.login", "userOnline");
    Start();

    for (std::size_t answers = 1; answers <= 4; ++answers) {
        // The wait is for the answer, not the request, as the delay before the next try is
        // measured from there.
        WaitUntil([&] { return Tracker.EventsOf("user.login").size() == answers; });
        // After answer n the client waits n seconds. For n = 3 there are still three requests at
        // 2950 ms, and the further 100 ms below carry the clock past 3000 ms, where the fourth
        // goes out.
        StepFor(answers * 1000ms - 50ms);
        Settle();
        EXPECT_THAT(Sent("user.login"), SizeIs(answers));
        StepFor(100ms);
    }
    // The fifth answer ends it: the client disconnects, and 20 more seconds bring neither a sixth
    // request nor a new connection.
    WaitUntil([] { return !Context().Communicator()->Connected(); });
    StepFor(20s);
    EXPECT_THAT(Sent("user.login"), SizeIs(5));
    EXPECT_EQ(Server.Attempts(Wire::WebSocket), 1);
}

TEST_F(AuthTest, RetryThatFindsThePlayerLoggedInCountsAsALogin) {
    StoreKnownAccount();
    Server.Answer("user.login", "logoutInProgress");
    Start();
    Context().Config().LoginParameters = MakeDravoObject({{"name", "Ada"}, {"version", 1}});
    // The first answer has to be in before the next one is scripted, or the first login would
    // already get alreadyLoggedIn and there would be no retry.
    WaitUntil([&] { return !Tracker.EventsOf("user.login").empty(); });

    Server.Answer("user.login", "alreadyLoggedIn", {{"id", ME}});
    // Just past the one second that the client waits after a first busy answer.
    StepFor(1100ms);
    WaitUntil([&] { return Logins == 1; });
    EXPECT_EQ(Auth().UserID(), ME);
    // The reply carries an id but no name, so the name is the one from the configured login
    // parameters.
    EXPECT_EQ(Auth().UserName(), "Ada");
    EXPECT_EQ(Sent("user.login").back()["version"], 6) << "configured parameters give way to the login's own";
}

// Unlike a rejected login, a code that says nothing about the credentials must not cost the player
// the account: the connection closes, but login and password stay stored.
TEST_F(AuthTest, UnexpectedLoginCodeDisconnectsAndKeepsTheCredentials) {
    StoreKnownAccount();
    Server.Answer("user.login", "gameServersOffline");
    Start();
    WaitUntil([] { return Sandbox::Logged("user.login - Unexpected error code: gameServersOffline") == 1; });
    EXPECT_FALSE(Context().Communicator()->Connected());
    EXPECT_TRUE(Credentials::Load("").Complete());
}

TEST_F(AuthTest, RefusedRegistrationLeavesTheConnectionOpen) {
    Server.Answer(REGISTER, "paramsWrong");
    Start();
    WaitForRequests(REGISTER, 1);
    Settle();
    // Long enough for a retry to show, given that a busy login is asked again after one second.
    StepFor(10s);
    Settle();
    EXPECT_THAT(Sent(REGISTER), SizeIs(1));
    EXPECT_EQ(Logins, 0);
}

TEST_F(AuthTest, RegistrationCutShortByALostConnectionGoesOutOnceMore) {
    // The server stays silent for the second registration too, so the count of two shows that the
    // request is repeated for the new connection and not on a timer.
    Server.Ignore(REGISTER);
    Start();
    WaitForRequests(REGISTER, 1);
    Reconnect();
    WaitForRequests(REGISTER, 2);
    Settle();
    EXPECT_THAT(Sent(REGISTER), SizeIs(2));
}

TEST_F(AuthTest, RequestsWaitForTheLoginOrTravelWithIt) {
    StoreKnownAccount();
    // Asked for before there is a connection, so this request is held back until the login is
    // through.
    DravoApi::Badge().Get();
    // Asked for while the login is being put together, so it travels in the same batch right
    // behind user.login, hence the batch size of 2.
    Auth().LoginRequested.Add([] { DravoApi::Vars().GetAll(); });
    // The throwing listener must not keep the waiting badge.get from being sent.
    Auth().LoginSucceeded.Add([] { throw std::runtime_error("bad listener"); });
    LogIn();
    Settle();

    EXPECT_EQ(Server.Requests("user.login").at(0).BatchSize, 2u);
    EXPECT_EQ(Server.Requests().at(1).Type, "vars.getAll");
    EXPECT_THAT(Sent("badge.get"), ElementsAre(Json::object()));
    EXPECT_EQ(Sandbox::Logged("[AuthSubsystem] RaiseEvent - Error in the handler"), 1);
}

TEST_F(AuthTest, ALoginListenerThatThrowsAnythingIsLoggedAndTheRestStillHear) {
    StoreKnownAccount();
    int heard = 0;
    // An int is not a std::exception, so a handler that catches only those would let it through.
    // The listener added after this one must still be called.
    Auth().LoginSucceeded.Add([] { throw 7; });
    Auth().LoginSucceeded.Add([&] { ++heard; });
    LogIn();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Sandbox::Logged("[AuthSubsystem] RaiseEvent - Error in the handler LoginSucceeded: a thrown int"), 1);
}

// One thread adds and removes listeners without pause while the main thread logs in three times
// and raises the same events. The callbacks are made once up front, so that Remove is given the
// very ones that were added.
TEST_F(AuthTest, AnyThreadMayListenToItsEvents) {
    StoreKnownAccount();
    const Callback<> login([] {});
    const Callback<AuthBinding&, const std::string&> collision([](AuthBinding&, const std::string&) {});
    std::atomic<bool> done = false;
    // Auth() is called here on the main thread, when the lambda is made. The new thread only uses
    // the reference.
    std::thread listener([&, &auth = Auth()] {
        while (!done) {
            auth.LoginRequested.Add(login);
            auth.LoginSucceeded.Add(login);
            auth.AccountBindingCollision.Add(collision);
            auth.LoginRequested.Remove(login);
            auth.LoginSucceeded.Remove(login);
            auth.AccountBindingCollision.Remove(collision);
        }
    });
    LogIn();
    for (int round = 2; round <= 3; ++round) {
        Reconnect();
        WaitUntil([&] { return Logins == round; });
    }
    // Has to come before the join, since the loop ends on nothing else.
    done = true;
    listener.join();
    EXPECT_EQ(Logins, 3);
}

TEST_F(AuthTest, WhatOlderVersionsStoredIsTakenOver) {
    Accounts.Add();
    // The user id is stored as text here. Once it has been read, the same key has to hold it as a
    // number.
    Preferences::SetString(DravoPrefs::GetLoginUserID(""), "101");
    Preferences::SetString(DravoPrefs::GetAuthUID(""), "login-101");
    Preferences::SetString(DravoPrefs::GetAuthKey(""), "password-101");

    EXPECT_EQ(Auth().UserID(), ME);
    EXPECT_EQ(Preferences::GetInt(DravoPrefs::GetLoginUserID("")), ME);
    LogIn();
    EXPECT_THAT(Sent(REGISTER), IsEmpty());
    // The password was put into the preferences above, so taking it over includes removing it from
    // there.
    ExpectKeptSecret({"password-101"});
}

TEST_F(AuthTest, RestoreTokenReplacesTheAccountOnlyWithWholeCredentials) {
    LogIn();
    const auto claim = [&](const char* errorCode, const Json& reply) {
        Server.Answer("auth.restore", errorCode, reply);
        // The optional tells "not answered yet" from "answered with false", which a plain bool
        // could not.
        std::optional<bool> restored;
        Auth().ClaimRestoreToken("restore-token", [&](bool success) { restored = success; });
        WaitUntil([&] { return restored.has_value(); });
        return *restored;
    };

    // Three replies that must change nothing: an error with complete credentials, a success
    // without any, and a success with an empty password.
    EXPECT_FALSE(claim("wrongToken", {{"uid", "other"}, {"password", "other-password"}}));
    EXPECT_FALSE(claim("ok", {}));
    EXPECT_FALSE(claim("ok", {{"uid", "other"}, {"password", ""}}));
    EXPECT_EQ(Credentials::Load("").Password, "password-101");
    EXPECT_EQ(Auth().UserID(), ME);
    EXPECT_TRUE(IsBound("dvid"));

    EXPECT_TRUE(claim("ok", {{"uid", "other"}, {"password", "other-password"}}));
    EXPECT_EQ(Credentials::Load("").Login, "other");
    // The id and the bound flags belonged to the account just replaced, so both are cleared along
    // with its credentials.
    EXPECT_EQ(Auth().UserID(), 0);
    EXPECT_FALSE(IsBound("dvid"));
    EXPECT_EQ(Sent("auth.restore").back(), (Json{{"ckey", "test-client-key"}, {"token", "restore-token"}}));
    ExpectKeptSecret({"restore-token", "other-password"});
}

TEST_F(AuthTest, IdsThatTurnUpLaterAreBoundOnce) {
    ScriptedSocial& social = ScriptedSocial::Install();
    LogIn();
    Reconnect();
    WaitUntil([&] { return Logins == 2; });

    social.LoggedIn = true;
    // This id is not accepted as a real one. It causes no request, which the count of auth.exists
    // further down confirms.
    Auth().GetBinding<AmazonBinding>()->SetUserId("FakeId");
    StepFor(150ms);
    WaitUntil([] { return IsBound("fb"); });
    EXPECT_THAT(Sent("auth.bind"), ElementsAre(Json{{"ckey", "test-client-key"},
                                                    {"provider", "fb"},
                                                    {"login", "social-7"},
                                                    {"loginInt", "login-101"},
                                                    {"authInt", "password-101"},
                                                    {"auth", "social-access-token"}}));

    Auth().GetBinding<AmazonBinding>()->SetUserId("fakeid2");
    StepFor(150ms);
    WaitUntil([] { return IsBound("amzn"); });
    EXPECT_EQ(Accounts.Get().Bindings["amzn"], "fakeid2");
    // One question for fb and one for fakeid2. The device id needs none, having been bound by
    // registering.
    EXPECT_THAT(Sent("auth.exists"), SizeIs(2));
    EXPECT_EQ(Sandbox::Logged("send user.bind"), 2);
    ExpectKeptSecret({"password-101", "test-client-key", "social-access-token"});
}

TEST_F(AuthTest, IdsThatOpenTheAccountAreMaskedInTheLogAndInReports) {
    const std::string device = Device::UniqueIdentifier();
    // With an account that is already known nothing is bound by registering, so the device id goes
    // through the whole path of fetch, check and bind whose log lines are compared below.
    StoreKnownAccount();
    ScriptedAdvertisingId::Install("advertising-7");
    // The reply repeats the device id, so the masking has to cover what comes back from the server
    // as well as what is sent.
    Server.Answer("auth.exists", "noSuchAuth", {{"provider", "dvid"}, {"login", device}});
    LogIn();
    WaitUntil([] { return IsBound("dvid") && IsBound("adid"); });
    Auth().GetBinding<DeviceIdBinding>()->ResetAuth();
    Settle();

    EXPECT_EQ(Accounts.Get().Bindings["dvid"], device);
    ExpectKeptSecret({device, "advertising-7"});
    // The lines keep their shape with *** in place of the id. The bind line still shows loginInt,
    // but the password that goes with it is left out altogether.
    for (const char* line : {"[DeviceIdFetcher] Value = ***", "[dvid] OnIdFetched: ***", "(dvid) CheckAuthExists ***",
                             R"((dvid) send user.bind {"provider":"dvid","login":"***","loginInt":"login-101"})"}) {
        EXPECT_EQ(Sandbox::Logged(line), 1) << line;
    }
    EXPECT_EQ(Tracker.EventsOf("ErrorCode not ok").at(0).SafeGetString("data"), R"({"provider":"dvid","login":"***"})");
}

TEST_F(AuthTest, IdOfAnotherAccountIsReportedAndCanBeTakenOrFollowed) {
    StoreKnownAccount();
    // The device already belongs to this account, so it counts as bound without an auth.bind. That
    // leaves the advertising id as the only one in dispute.
    Accounts.Change(ME, [](TestAccount& me) { me.Bindings["dvid"] = Device::UniqueIdentifier(); });
    const int other = Accounts.Add();
    Accounts.Change(other, [](TestAccount& account) {
        account.Name = "Rival";
        account.Bindings["adid"] = "ad-1";
    });
    ScriptedAdvertisingId::Install("ad-1");
    std::vector<std::string> heard;
    Auth().AccountBindingCollision.Add(
        [&](AuthBinding& binding, const std::string& name) { heard.push_back(binding.ProviderId() + " " + name); });

    LogIn();
    WaitUntil([&] { return !heard.empty(); });
    Settle();
    EXPECT_TRUE(IsBound("dvid"));
    EXPECT_FALSE(IsBound("adid"));
    EXPECT_THAT(Sent("auth.bind"), IsEmpty());

    AuthBinding& binding = *Auth().GetBinding<AdvertisingIdBinding>();
    // Follows the id: the stored credentials become those of the account that owns it, 102.
    binding.ResetAuth([&](const std::string& errorCode) { heard.push_back("reset " + errorCode); });
    Settle();
    EXPECT_EQ(Credentials::Load("").Password, "password-102");

    // Puts the first account's credentials back, so that the next part can take the id over for it
    // instead.
    Credentials{"login-101", "password-101"}.Store("");
    // With this set the id is moved without asking, which is why "adid Rival" is heard only once
    // in the whole test.
    Auth().AutomaticallyBindCollisions = true;
    binding.Start();
    WaitUntil([] { return IsBound("adid"); });
    // The id is bound by now and nothing is waited for afterwards, so the callback has to come
    // within the call itself.
    binding.Bind([&](AuthBinding&, const std::string& errorCode) { heard.push_back("bind " + errorCode); });
    EXPECT_EQ(Accounts.Get(ME).Bindings["adid"], "ad-1");
    EXPECT_THAT(heard, ElementsAre("adid Rival", "reset ok", "bind ok"));
}

TEST(IdFetcherTest, UnusableIdsAreLeftOutAndLongOnesHashed) {
    // An id made up of nothing but zeros and dashes names no device. A single other character, as
    // in "0000-0010", makes it usable.
    for (const char* id : {"", "0000-0000", "--"}) EXPECT_FALSE(AdvertisingIdFetcher::IsValid(id)) << id;
    for (const char* id : {"0000-0010", "000a-0000"}) EXPECT_TRUE(AdvertisingIdFetcher::IsValid(id)) << id;

    EXPECT_EQ(DeviceIdFetcher::LoginOf("n/a"), "");
    // 64 characters still pass unchanged. From 65 on a hash takes the id's place, itself 64
    // characters long.
    EXPECT_EQ(DeviceIdFetcher::LoginOf(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(DeviceIdFetcher::LoginOf(std::string(65, 'a')),
              "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0");
    // The sum is zero only if neither the long id nor its hash was logged.
    EXPECT_EQ(Sandbox::Logged("aaaa") + Sandbox::Logged("635361c4"), 0);
}

TEST_F(AuthTest, AttributesOfAnyAccountCanBeLookedUpBeforeLogin) {
    std::vector<std::string> heard;
    // The getters call back with differing numbers and types of values. Packing them into one JSON
    // list lets a single vector hold them all in order.
    const auto hear = [&](const auto&... values) {
        heard.push_back(DravoObject::ConvertToJSONString(DravoList{DravoValue(values)...}));
    };
    // Without a communicator nothing can be sent, and the callback gets an error for the key that
    // was asked for.
    UserAttributeGetter(nullptr).GetUserAttribute(5, "money", hear);

    // Keeps the context connected but not logged in, the state in which these lookups have to
    // work.
    Auth().AutoLogin = false;
    Start();
    const UserAttributeGetter getter(Context().Communicator());
    const UnauthorizedUserAttributeGetter byLogin(Context().Communicator());

    Server.Answer("attr.get", "ok", {{"val", 9}});
    // The bare 7 is no pair of key and value. It is passed over, and the result holds just
    // {"money":5}.
    Server.Answer("attr.getMulti", "partly", Json::parse(R"({"data": [{"key": "money", "val": 5}, 7]})"));
    Server.Answer("auth.getAttr", "ok", {{"name", "Ada"}, {"key", "money"}, {"val", 3}});
    getter.GetUserAttribute(5, "money", hear);
    getter.GetUserAttributes("fb", "7", {"money", "energy"}, hear);
    byLogin.GetUserAttribute("fb", "7", "money", hear);
    Settle();

    // The Settle above has to come first: the answers still under way must be in before the
    // scripted ones are replaced.
    for (const char* type : {"attr.get", "attr.getMulti", "auth.getAttr"}) Server.Answer(type, "noSuchUser");
    getter.GetUserAttribute("fb", "7", "energy", hear);
    getter.GetUserAttributes(5, {"money"}, hear);
    byLogin.GetUserAttribute("fb", "7", "energy", hear);
    Settle();

    EXPECT_THAT(heard, ElementsAre(R"(["error","money",null])", R"(["ok","",9])", R"(["partly",{"money":5}])",
                                   R"(["ok","Ada","money",3])", R"(["error","energy",null])", R"(["error",null])",
                                   R"(["error","","energy",null])"));
    // Compared as text rather than as Json, so the order of the fields counts too.
    EXPECT_EQ(Sent("attr.get")[0].dump(), R"({"userID":5,"key":"money","ckey":"test-client-key"})");
    EXPECT_EQ(Sent("attr.getMulti")[0].dump(),
              R"({"provider":"fb","login":"7","keys":["money","energy"],"ckey":"test-client-key"})");
    EXPECT_EQ(Sent("auth.getAttr")[0].dump(),
              R"({"provider":"fb","login":"7","key":"money","ckey":"test-client-key"})");
}

}  // namespace
}  // namespace Velmor::Dravo
