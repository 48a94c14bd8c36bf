#include "../account/context_fixture.h"
#include "backend/api/dravo_api_service.h"

namespace Velmor::Dravo {
namespace {

/// Writes down each call that it gets as a JSON list of the arguments.
struct Listener {
    void operator()(const auto&... arguments) const {
        const DravoObject call{{"call", DravoList{DravoValue(arguments)...}}};
        Calls->push_back(Json::parse(call.ToGenericJSONString())["call"]);
    }

    std::vector<Json> Take() const { return std::exchange(*Calls, {}); }

    std::shared_ptr<std::vector<Json>> Calls = std::make_shared<std::vector<Json>>();
};

struct MessageCase {
    const char* Type;
    std::function<bool(Listener)> Send;
    const char* Parameters;
    const char* Reply = "null";
    /// The callback's arguments.
    const char* Heard = R"(["ok"])";
};

constexpr const char* ATTRIBUTES = R"({"data": [{"key": "a", "val": [1]}, null], "key": "k", "login": "l",
    "provider": "p", "tag": "t", "userID": 4, "userName": "12"})";
constexpr const char* ATTRIBUTE_LIST = R"(["ok", [{"key": "a", "val": [1]}, {"key": "", "val": null}]])";
constexpr const char* BOARD = R"({"boardID": "b", "timeLeft": 1.5, "period": 2, "startTS": 3, "endTS": 4,
    "list": [{"id": 5, "place": 6, "score": 7.5, "info": "i", "customInfo": "c"}], "self": {"id": 8}})";
constexpr const char* BOARD_HEARD =
    R"(["ok", "b", [{"id": 5, "place": 6, "score": 7.5, "info": "i", "customInfo": "c"}],
    {"id": 8, "place": 0, "score": 0, "info": "", "customInfo": ""}, 1.5, 2, 3, 4])";

std::vector<MessageCase> MessageCases() {
    using A = DravoApi;
    const auto write = UserAttributeSetMulti::From(MakeDravoObject({{"key", "a"}, {"val", 1}, {"action", "inc"}}));
    const auto field = ClanSearchField::From(MakeDravoObject({{"name", "size"}, {"oper", ">"}, {"value", 3}}));

    // clang-format off
    return {
        {"action.run", [](auto l) { return A::Action().Run("spin", l); },
         R"({"actionID": "spin"})", R"({"actionID": "spun"})", R"(["ok", "spun"])"},
        {"action.run", [](auto l) { return A::Action().UserSetName("Ada", l); },
         R"({"name": "Ada", "actionID": "user.setName"})"},
        {"action.run", [](auto l) { return A::Action().UserSetAvatar(3, l); },
         R"({"avatarID": 3, "actionID": "user.setAvatar"})"},
        {"action.run", [](auto l) { return A::Action().GameFinish(0, l); },
         R"({"score": 0, "actionID": "game.finish"})"},

        {"attr.get", [](auto l) { return A::UserAttr().Get("a", "l", "p", 4, l); },
         R"({"key": "a", "login": "l", "provider": "p", "userID": 4})", ATTRIBUTES, R"(["ok", "k", "l", "p", 4, null])"},
        {"attr.get", [](auto l) { return A::UserAttr().Get("a", "", {}, 0, l); },
         R"({"key": "a", "login": ""})", R"({"val": {"x": 1}})", R"(["ok", "", "", "", 0, {"x": 1}])"},
        {"attr.set", [](auto l) { return A::UserAttr().Set("a", nullptr, l); },
         R"({"key": "a", "val": null})", R"({"key": "k", "val": true})", R"(["ok", "k", true])"},
        {"attr.inc", [](auto l) { return A::UserAttr().Inc("a", 2, l); },
         R"({"key": "a", "val": 2})", R"({"key": "k", "val": "7"})", R"(["ok", "k", 7])"},
        {"attr.dec", [](auto l) { return A::UserAttr().Dec("a", 0, l); },
         R"({"key": "a", "val": 0})", R"({"key": "k", "val": "x"})", R"(["ok", "k", 0])"},
        {"attr.getMulti", [](auto l) { return A::UserAttr().GetMulti({"a"}, "l", "p", "t", 4, "n", l); },
         R"({"keys": ["a"], "login": "l", "provider": "p", "tag": "t", "userID": 4, "userName": "n"})", ATTRIBUTES,
         R"(["ok", [{"key": "a", "val": [1]}, {"key": "", "val": null}], "k", "l", "p", "t", 4, 12])"},
        {"attr.setMulti", [=](auto l) { return A::UserAttr().SetMulti({write}, l); },
         R"({"data": [{"key": "a", "val": 1, "action": "inc"}]})", R"({"data": {"key": "a"}, "key": "k"})",
         R"(["ok", [], "k"])"},
        {"attr.getPrivate", [](auto l) { return A::UserAttr().GetPrivate(l); }, "{}", ATTRIBUTES, ATTRIBUTE_LIST},
        {"attr.getPublic", [](auto l) { return A::UserAttr().GetPublic({}, {}, 0, {}, l); },
         "{}", ATTRIBUTES, ATTRIBUTE_LIST},
        {"attr.getPublic", [](auto l) { return A::UserAttr().GetPublic("l", "p", 4, "n", l); },
         R"({"login": "l", "provider": "p", "userID": 4, "userName": "n"})", ATTRIBUTES, ATTRIBUTE_LIST},
        {"vars.getAll", [](auto l) { return A::Vars().GetAll(l); }, "{}", ATTRIBUTES, ATTRIBUTE_LIST},

        {"leaderboard.get", [](auto l) { return A::Leaderboard().Get("b", 0, 20, true, false, 17, l); },
         R"({"boardID": "b", "limit": 20, "getSelf": true, "entityID": 17})", BOARD, BOARD_HEARD},
        {"leaderboard.get", [](auto l) { return A::Leaderboard().Get("b", 3, 0, false, true, 0, l); },
         R"({"boardID": "b", "minPlace": 3, "getPrev": true})", "{}",
         R"(["ok", "", [], {"id": 0, "place": 0, "score": 0, "info": "", "customInfo": ""}, 0, 0, 0, 0])"},
        {"leaderboard.getByScore", [](auto l) { return A::Leaderboard().GetByScore("b", 0, 9, 1, 2, true, true, 3, l); },
         R"({"boardID": "b", "minScore": 0, "maxScore": 9, "limit": 1, "offset": 2, "getSelf": true, "getPrev": true,
             "entityID": 3})", BOARD, BOARD_HEARD},
        {"leaderboard.place", [](auto l) { return A::Leaderboard().Place("b", 3, true, l); },
         R"({"boardID": "b", "entityID": 3, "getPrev": true})", R"({"boardID": "c", "place": 4, "period": 5})",
         R"(["ok", "c", 4, 5])"},
        {"badge.get", [](auto l) { return A::Badge().Get(l); }, "{}",
         R"({"list": [{"id": "7", "stringID": 5, "level": 1, "count": 2, "total": 3, "condValue": 0.5}]})",
         R"(["ok", [{"id": 7, "stringID": "5", "level": 1, "count": 2, "total": 3, "condValue": 0.5}]])"},

        {"chat.last", [](auto l) { return A::Chat().Last(l); }, "{}",
         R"({"list": [{"info": "i", "line": "l", "ts": 1, "isSystem": "true"}]})",
         R"(["ok", [{"info": "i", "line": "l", "ts": 1, "isSystem": true}]])"},
        {"chat.leave", [](auto l) { return A::Chat().Leave(l); }, "{}"},
        {"chat.join", [](auto l) { return A::Chat().Join(0, l); }, R"({"channelID": 0})",
         R"({"muteTimeLeft": 1, "channelID": 2, "isModerator": true})", R"(["ok", 1, 2, true])"},
        {"chat.say", [](auto l) { return A::Chat().Say("hi", l); },
         R"({"line": "hi"})", R"({"muteTimeLeft": 9})", R"(["ok", 9])"},
        {"chat.mute", [](auto l) { return A::Chat().Mute(1, 0, "r", l); }, R"({"userID": 1, "time": 0, "reason": "r"})"},

        {"clan.login", [](auto l) { return A::Clan().Login(l); }, "{}"},
        {"clan.last", [](auto l) { return A::Clan().Last(l); }, "{}",
         R"({"list": [{"userID": 2, "info": "i", "line": "l", "ts": 1, "isSystem": true}]})",
         R"(["ok", [{"userID": 2, "info": "i", "line": "l", "ts": 1, "isSystem": true}]])"},
        {"clan.say", [](auto l) { return A::Clan().Say("hi", l); }, R"({"line": "hi"})"},
        {"clan.get", [](auto l) { return A::Clan().Get(l); }, "{}",
         R"({"data": {"name": "n"}, "info": ["{\"id\": 1}", "null"]})", R"(["ok", {"name": "n"}, [{"id": 1}, {"id": 0}]])"},
        {"clan.info", [](auto l) { return A::Clan().Info(0, l); }, R"({"id": 0})",
         R"({"info": "{\"id\": 3}", "userInfos": ["{\"id\": 4}"]})", R"(["ok", {"id": 3}, [{"id": 4}]])"},
        {"clan.search", [=](auto l) { return A::Clan().Search({field}, l); },
         R"({"fields": [{"name": "size", "oper": ">", "value": 3}]})", R"({"results": ["{\"id\": 5}"]})",
         R"(["ok", [{"id": 5}]])"},

        {"logic.get", [](auto l) { return A::Logic().Get(false, l); }, R"({"noDump": false})",
         R"({"logic": [{"id": 1, "node": 7}, {"id": 2, "node": {"id": 3}}, {"id": 4, "node": {"id": 5, "completion": 6,
             "vars": [{"type": "t", "name": "n", "value": 7, "maxValue": 8, "condValue": 0.5}]}}]})",
         R"(["ok", [{"id": 1, "node": {"id": 0, "completion": 0, "vars": null}},
             {"id": 2, "node": {"id": 3, "completion": 0, "vars": []}}, {"id": 4, "node": {"id": 5, "completion": 6,
             "vars": [{"type": "t", "name": "n", "value": 7, "maxValue": 8, "condValue": 0.5}]}}]])"},
        {"logic.incVar", [](auto l) { return A::Logic().IncVar("v", 0, 0, l); },
         R"({"name": "v"})", R"({"name": "w"})", R"(["w", "ok"])"},
        {"logic.incVar", [](auto l) { return A::Logic().IncVar("v", 1, 2, l); },
         R"({"name": "v", "treeID": 1, "amount": 2})", "{}", R"(["", "ok"])"},
        {"logic.fail", [](auto l) { return A::Logic().Fail(0, l); }, R"({"treeID": 0})"},
        {"logic.confirm", [](auto l) { return A::Logic().Confirm(2, l); }, R"({"treeID": 2})"},

        {"matchmaking.add", [](auto l) { return A::Matchmaking().Add("duel", l); }, R"({"typeID": "duel"})"},
        {"matchmaking.remove", [](auto l) { return A::Matchmaking().Remove(l); }, "{}"},
        {"room.broadcast", [](auto l) { return A::Room().Broadcast("m", l); },
         R"({"msg": "m"})", R"({"msg": "n"})", R"(["ok", "n"])"},
        {"room.event", [](auto l) { return A::Room().Event("e", l); }, R"({"actionID": "e"})"},
        {"room.join", [](auto l) { return A::Room().Join("duel", 0, l); }, R"({"typeID": "duel", "roomID": 0})"},
    };
    // clang-format on
}

class ModulesTest : public ContextFixture {
protected:
    // What a message carries comes back to it, so that each is seen whole.
    ModulesTest() {
        Server.EchoUnhandled();
        LogIn();
    }

    void JoinRoom() {
        DravoApi::Room().Join("duel", 1);
        Settle();
    }

    Json Exchange(const MessageCase& message, const char* errorCode, const char* reply) {
        Server.Answer(message.Type, errorCode, Json::parse(reply));
        EXPECT_TRUE(message.Send(Heard));
        WaitUntil([&] { return !Heard.Calls->empty(); });
        return Heard.Take().at(0);
    }

    Listener Heard;
};

TEST_F(ModulesTest, EveryMessageCarriesItsParametersAndPassesOnItsReply) {
    JoinRoom();
    for (const MessageCase& message : MessageCases()) {
        SCOPED_TRACE(message.Type);
        EXPECT_EQ(Exchange(message, "ok", message.Reply), Json::parse(message.Heard));
        EXPECT_EQ(Sent(message.Type).back(), Json::parse(message.Parameters));
    }
}

TEST_F(ModulesTest, EveryRefusalWithoutDataCallsBack) {
    JoinRoom();
    for (const MessageCase& message : MessageCases()) {
        const Json arguments = Exchange(message, "refused", "null");
        EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "refused"), 1) << message.Type << arguments;
    }

    const MessageCase info{"clan.info", [](auto l) { return DravoApi::Clan().Info(1, l); }};
    EXPECT_EQ(Exchange(info, "noSuchClan", "{}"), Json::parse(R"(["noSuchClan", {"id": 0}, []])"));
}

TEST_F(ModulesTest, MalformedSuccessIsLoggedAndNotPassedOn) {
    Server.Answer("badge.get", "ok", Json::parse(R"({"list": [5]})"));
    Server.Answer("clan.info", "ok", Json::parse(R"({"info": {"id": 1}})"));
    Server.Answer("clan.search", "ok", Json::parse(R"({"results": ["{"]})"));
    Server.Answer("chat.say", "ok");
    DravoApi::Badge().Get(Heard);
    DravoApi::Clan().Info(1, Heard);
    DravoApi::Clan().Search({}, Heard);
    DravoApi::Chat().Say("hi", Heard);
    Settle();
    EXPECT_THAT(Heard.Take(), IsEmpty());
    EXPECT_EQ(Sandbox::Logged("Callback invokation error"), 4);
}

TEST_F(ModulesTest, ListsAreReadAndTheirFaultsLoggedEvenWhenNobodyHears) {
    const char* const handlerError = "Error in the handler MessageReceived";
    Server.Answer("badge.get", "ok", Json::parse(R"({"list": [5]})"));
    Server.Answer("leaderboard.get", "ok", Json::parse(R"({"list": {"id": 1}, "self": 5})"));
    Server.Answer("clan.get", "ok", Json::parse(R"({"info": [{"id": 1}]})"));
    // Without a callback the single record is not looked at, and only it is wrong here.
    Server.Answer("clan.info", "ok", Json::parse(R"({"info": {"id": 1}, "userInfos": []})"));
    DravoApi::Badge().Get();
    DravoApi::Leaderboard().Get("b");
    DravoApi::Clan().Get();
    DravoApi::Clan().Info(1);
    Settle();
    EXPECT_EQ(Sandbox::Logged("badge.get Callback invokation error"), 1);
    EXPECT_EQ(Sandbox::Logged("clan.get Callback invokation error"), 1);
    EXPECT_EQ(Sandbox::Logged("Callback invokation error"), 2);

    // The lists of these two pushes are read without listeners; the fields of the others only for listeners.
    Server.Push("logic.exitNode", Json::parse(R"({"results": [5]})"));
    Server.Push("matchmaking.start");
    Server.Push("logic.exitNode", Json::parse(R"({"results": [{"r": 1}]})"));
    Server.Push("logic.progress");
    Server.Push("chat.msg");
    Server.Push("room.left");
    Settle();
    EXPECT_EQ(Sandbox::Logged(handlerError), 2);

    DravoApi::Service().Chat.Msg.Add(std::bind_front(Heard, "chat.msg"));
    Server.Push("chat.msg");
    Settle();
    EXPECT_EQ(Sandbox::Logged(handlerError), 3);
    EXPECT_THAT(Heard.Take(), IsEmpty());
}

TEST_F(ModulesTest, PushesMayBeListenedToFromAnyThread) {
    struct Ear : Object {
        void Hear() { ++Heard; }
        std::atomic<int> Heard = 0;
    };
    DravoApiService& api = DravoApi::Service();
    Ear steady;
    api.Logic.ExitReady.Add(&steady, &Ear::Hear);

    // They outlive the threads, as a listener that is being called must outlive the call.
    std::array<Ear, 3> ears;
    std::atomic<bool> done = false;
    std::vector<std::jthread> threads;
    for (Ear& ear : ears) {
        threads.emplace_back([&] {
            while (!done) {
                api.Logic.ExitReady.Add(&ear, &Ear::Hear);
                api.Room.Dead.Add(&ear, &Ear::Hear);
                api.Logic.ExitReady.Remove(&ear, &Ear::Hear);
                api.Room.Dead.Remove(&ear, &Ear::Hear);
            }
        });
    }
    for (int i = 0; i < 20; ++i) {
        Server.Push("logic.exitReady", Json::parse(R"({"id": 1})"));
        Server.Push("room.dead");
        Settle();
    }
    done = true;
    threads.clear();
    EXPECT_EQ(steady.Heard, 20);
}

TEST_F(ModulesTest, EveryPushRaisesItsEventAlone) {
    DravoApiService& api = DravoApi::Service();
    const auto listen = [&](auto& event, const char* name) { event.Add(std::bind_front(Heard, name)); };
    listen(api.Chat.Msg, "chat.msg");
    listen(api.Clan.Msg, "clan.msg");
    listen(api.Logic.ExitNode, "logic.exitNode");
    listen(api.Logic.Progress, "logic.progress");
    listen(api.Logic.ExitReady, "logic.exitReady");
    listen(api.Matchmaking.Start, "matchmaking.start");
    listen(api.Room.Left, "room.left");
    listen(api.Room.Dead, "room.dead");

    const Json everything =
        Json::parse(R"({"isSystem": true, "channelID": 1, "info": "i", "line": "l", "ts": 2, "id": 3,
        "treeID": 4, "name": "n", "results": [{"r": 1}, null], "oldValue": 5, "value": 6, "maxValue": 7, "roomID": 8,
        "users": [{"u": 1}], "userID": 9})");
    const Json expected = Json::parse(R"([
        ["chat.msg", "code", true, 1, "i", "l", 2],
        ["clan.msg", "code", true, "i", "l", 2],
        ["logic.exitNode", 3, 4, "n", [{"r": 1}, null]],
        ["logic.progress", 3, "n", 4, 5, 6, 7],
        ["logic.exitReady", 3, 4],
        ["matchmaking.start", "code", 8, [{"u": 1}]],
        ["room.left", "code", 9],
        ["room.dead", "code"]])");

    Server.Push("chat.unknown", everything);
    Server.Push("chat.msg", {}, "code");
    for (const Json& call : expected) Server.Push(call[0], everything, "code");
    Settle();
    EXPECT_EQ(Json(Heard.Take()), expected);
}

TEST_F(ModulesTest, RoomRequestsWaitForAJoinedRoom) {
    DravoApi::Room().Broadcast("early", Heard);
    Settle();
    EXPECT_THAT(Sent("room.broadcast"), IsEmpty());

    JoinRoom();
    DravoApi::Room().Leave(Heard);
    Settle();
    EXPECT_THAT(Heard.Take(), testing::UnorderedElementsAre(Json::array({"ok", "early"}), Json::array()));

    Server.Push("room.dead");
    Settle();
    DravoApi::Room().Leave();
    Settle();
    EXPECT_THAT(Sent("room.leave"), ElementsAre(Json::object()));
}

TEST_F(ModulesTest, EqualReadsShareARequestAndWritesDoNot) {
    for (int i = 0; i < 2; ++i) {
        DravoApi::Leaderboard().Place("b", 1, false, Heard);
        DravoApi::UserAttr().Inc("money", 1, Heard);
    }
    Settle();
    EXPECT_THAT(Heard.Take(), SizeIs(4));
    EXPECT_THAT(Sent("leaderboard.place"), SizeIs(1));
    EXPECT_THAT(Sent("attr.inc"), SizeIs(2));
}

TEST_F(ModulesTest, ExactlyTheReadsThatChangeNothingMayShareAReply) {
    const auto communicator = std::make_shared<DravoCommunicator>(std::make_shared<DravoConfig>());
    const DravoApiService service(communicator.get(), [](auto&&...) { return nullptr; });
    std::vector<std::string> types;
    for (const DravoRequestDescriptor& descriptor : communicator->MergeableRequestTypes) {
        EXPECT_EQ(descriptor.Data, nullptr) << descriptor.MessageType;
        types.push_back(descriptor.MessageType);
    }
    EXPECT_THAT(types, testing::UnorderedElementsAre("attr.get", "attr.getAll", "attr.getMulti", "attr.getPrivate",
                                                     "attr.getPublic", "badge.get", "logic.get", "vars.getAll",
                                                     "leaderboard.get", "leaderboard.place", "chat.last", "clan.last",
                                                     "clan.get", "clan.info", "clan.search"));
}

TEST_F(ModulesTest, KnownServerVariablesAreKeptEvenWithoutACallback) {
    Server.Answer("vars.getAll", "ok", Json::parse(R"({"data": [
        {"key": "coreProjectVersion", "val": 1}, {"key": "coreProjectVersion", "val": "12"},
        {"key": "coreProjectDeployDate", "val": 2.5}, {"key": "coreDebugUDPMinLatency", "val": true},
        {"key": "coreDebugUDPMaxLatency", "val": 40}, {"key": "coreDebugUDPPacketLossRate", "val": 5},
        {"key": "botNames", "val": ["Ada", 7, null]}]})"));
    DravoApiModuleVars& vars = DravoApi::Vars();
    vars.GetAll();
    Settle();
    EXPECT_THAT((std::vector{vars.CoreProjectVersion(), vars.CoreProjectDeployDate(), vars.CoreDebugUDPMinLatency(),
                             vars.CoreDebugUDPMaxLatency(), vars.CoreDebugUDPPacketLossRate()}),
                ElementsAre(12, 2, 1, 40, 5));
    EXPECT_THAT(vars.BotNames().value(), ElementsAre("Ada", "7", ""));
}

TEST_F(ModulesTest, MethodAnswersFalseWhenNoRequestCanBeMade) {
    DravoApiService service(Context().Communicator(), [](auto&&...) { return nullptr; });
    EXPECT_FALSE(service.Badge.Get(Heard));
    EXPECT_FALSE(service.Room.Leave(Heard));
    StepFrames();
    EXPECT_THAT(Heard.Take(), IsEmpty());
}

}  // namespace
}  // namespace Velmor::Dravo
