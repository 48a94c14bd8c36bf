/*
 * Checks how quest state pushed by the server is joined with the logic table, when the manager
 * asks for that state again, and how calendar events and their recurring stages are timed.
 * LogicTest runs a context of its own on packaged tables: Begin loads the trees and then logs in,
 * Push delivers a message, and StateRequestsAfter steps the clock and counts what was asked. The
 * tests of views and of the calendar need no server and work on the table classes directly.
 */
#include "backend/account/logic/calendar_manager.h"
#include "backend/account/logic/logic_manager.h"
#include "backend/account/tables/table_parser.h"
#include "backend/api/dravo_api_service.h"
#include "base/type_name.h"
#include "context_fixture.h"
#include "platform/storage/packaged_files.h"
#include "support/backend/test_tables.h"

namespace Velmor::Dravo {
namespace {

using namespace std::chrono;

// Some values have an unexpected shape: requires is a number, note is null, one tag is empty,
// another is a number. The rest of the tree must load all the same.
constexpr const char* TREES = R"({"list": [
    {"id": 1, "stringID": "daily", "tags": ["quest", "", 7], "nodes": [
        {"id": 10, "name": "build", "note": null, "requires": 5,
         "vars": [{"type": "condCounter", "name": "floors", "operator": ">", "condValue": "1.5"}],
         "checks": [{"type": "timeout", "value": 60}, {"type": "counter", "name": "floors", "value": 5}]},
        {"id": 11, "name": "rest", "checks": [{"type": "timer", "value": "30"}]}]},
    {"id": 2, "stringID": "story", "tags": ["quest", "story"], "nodes": [{"id": 20, "name": "begin"}]}]})";

// Adds two tables to the standard ones. The registered name, in lower case and after a version, is
// that of the packaged file, as in 1_logic.jsongz.
struct QuestTables : DravoApiTables {
    QuestTables() {
        RegisterTable(Logic, "Logic");
        RegisterTable(Calendar, "Calendar");
    }

    DravoTable<DravoTableLogicItem> Logic;
    DravoTable<DravoTableCalendarItem> Calendar;
};

struct QuestContext : DravoApiContextOf<DravoApiService, QuestTables> {
    static QuestContext& Get() { return *GetInstance<QuestContext>("quests", true); }
};

class LogicTest : public ContextFixture {
protected:
    LogicTest() {
        PackagedFiles::SetFolder(Sandbox::Folder());
        PutFile(Sandbox::Folder() / "1_calendar.jsongz",
                PackTable(R"({"list": [{"stringID": "fair", "isInfinite": 1}]})"));
        // The server still records these requests but answers none, so state comes only through
        // Push and the requests can be counted.
        Server.Ignore("logic.get");
        Manager.LogicUpdated.Add([this](const LogicManager::NodeMap&) { ++Updates; });
    }

    void LoadTrees() {
        PutFile(Sandbox::Folder() / "1_logic.jsongz", PackTable(TREES));
        Quests.Tables()->Load(true);
        WaitUntil([&] { return Quests.Tables()->Loaded(); });
    }

    void Begin() {
        LoadTrees();
        LogIn(Quests);
    }

    // The round trip follows the message on the same connection, so the manager has received it by
    // the time this returns.
    void Push(const char* type, const char* data) {
        Server.Push(type, Json::parse(data));
        Settle(Quests);
    }

    // Gives the total since the test began, not the number added during the step.
    std::size_t StateRequestsAfter(Duration time) {
        StepFor(time);
        Settle(Quests);
        return Sent("logic.get").size();
    }

    QuestContext& Quests = QuestContext::Get();
    LogicManager& Manager = *Quests.LogicManager();
    int Updates = 0;
};

TEST_F(LogicTest, StateIsJoinedWithTheTableAndKeptUpToDate) {
    Begin();
    Push("logic.get", R"({"logic": [{"node": {"id": 20}}, 5, {"node": {"id": 99}}, {"node": {"id": 20}},
        {"node": {"id": 10, "vars": [{"name": "floors", "value": 2, "maxValue": 5}, {"type": "timeout", "value": 40},
                                     {"name": "unknown"}]}}]})");
    // The bare 5 is skipped and the second 20 counts once, which leaves 20, 99 and 10. Node 99
    // stays although the table has no record of it.
    EXPECT_EQ(Manager.Nodes().Size(), 3u);
    EXPECT_EQ(Manager.GetNodeById(99)->node, nullptr);
    EXPECT_EQ(Sandbox::Logged("[LogicNode] Table node not found. id = 99"), 1);

    const LogicManager::NodePtr node = Manager.GetNodeById(10);
    // Node 10 is the only one of its tree in the state, so the tree's id and names lead to it.
    // Both trees carry the tag quest, yet node 10 is the answer, although 20 came first in the
    // message.
    EXPECT_THAT((std::vector{Manager.GetNodeByTreeId(1), Manager.GetNodeByName("build"), Manager.GetNodeByTag("7"),
                             Manager.GetNodeByTreeStringID("daily"), Manager.GetNodeByTag("quest")}),
                testing::Each(node));
    EXPECT_EQ(Manager.GetNodeByTag(""), nullptr);
    EXPECT_TRUE(node->HasCheckType("counter") && node->HasCheckName("floors") && !node->HasCheckType("timer"));
    // Three variables came; the unknown one matches nothing in the table and is dropped. The
    // floors variable joins the server's maximum, 5, with the table's condition, the text 1.5 read
    // as a number.
    ASSERT_THAT(node->vars.value(), SizeIs(2));
    EXPECT_EQ(std::tuple(node->vars->at(0).maxValue, node->vars->at(0).CondValue()), std::tuple(5, 1.5f));
    EXPECT_EQ(std::tuple(node->timeleft, node->isTimeout), std::tuple(39, true)) << "the first tick comes at once";

    std::vector<std::tuple<int, int, int>> progress;
    Manager.NodeProgress.Add(
        [&](auto at, auto variable, int old) { progress.emplace_back(at->id, old, variable.value); });
    Push("logic.progress", R"({"id": 10, "name": "floors", "value": 3, "oldValue": 2})");
    Push("logic.progress", R"({"id": 20, "name": "floors", "value": 4})");
    EXPECT_THAT(progress, ElementsAre(std::tuple(10, 2, 3)));

    // Sent with an error, the empty list must neither clear the nodes nor count as an update.
    Server.Push("logic.get", Json::parse(R"({"logic": []})"), "notInitialized");
    Push("logic.get", R"({"logic": [{"node": {"id": 10, "vars": [{"type": "timeout", "value": 20}]}}]})");
    // The new state updates the same node object in place and drops nodes 20 and 99, which it no
    // longer lists.
    EXPECT_EQ(Manager.GetNodeById(10), node);
    EXPECT_EQ(node->timeleft, 20);
    EXPECT_EQ(Manager.Nodes().Size(), 1u);
    EXPECT_EQ(Manager.GetNodeByTag("story"), nullptr);
    EXPECT_EQ(Updates, 2);

    EXPECT_TRUE(Quests.CalendarManager()->IsEventActive("fair"));
    Quests.Dispose();
    StepFor(3s);
    EXPECT_FALSE(Quests.CalendarManager()->IsEventActive("fair"));
    EXPECT_TRUE(Manager.Nodes().Empty());
    // A node that is still held keeps its table data, and its time stands still once the context
    // is disposed.
    EXPECT_EQ(std::tuple(node->Name(), node->timeleft), std::tuple("build", 20));
}

TEST_F(LogicTest, StateIsAskedForWhenSomethingRunsOutOrMovesOn) {
    Begin();
    Push("logic.get", R"({"logic": [{"node": {"id": 11, "vars": [{"type": "timer", "value": 3}]}}]})");
    // The first tick comes at once: 3 becomes 2 on arrival, 1 after a second and 0 after two, so
    // the request falls between 1.9 and 2.1 seconds. It is not repeated while the answer stays
    // away.
    EXPECT_EQ(StateRequestsAfter(1900ms), 0u);
    EXPECT_EQ(StateRequestsAfter(200ms), 1u);
    EXPECT_EQ(StateRequestsAfter(5s), 1u);
    EXPECT_EQ(Sent("logic.get")[0], (Json{{"noDump", false}}));

    Push("logic.get", R"({"logic": [{"node": {"id": 11, "vars": [{"type": "timer", "value": 0}]}}]})");
    EXPECT_EQ(StateRequestsAfter(FRAME), 2u);
    EXPECT_EQ(Updates, 1);

    std::vector<std::size_t> exit;
    Manager.ExitNode.Add([&](auto node, auto results) { exit = {std::size_t(node->id), results->size()}; });
    Push("logic.exitNode", R"({"id": 11, "results": [{}, {}]})");
    EXPECT_THAT(exit, ElementsAre(11, 2));
    EXPECT_EQ(StateRequestsAfter(FRAME), 3u);

    // The request names the tree, 1, and not the node, 11.
    Manager.IncVar(Manager.GetNodeById(11), "floors");
    Settle(Quests);
    EXPECT_EQ(StateRequestsAfter(FRAME), 4u);
    EXPECT_THAT(Sent("logic.incVar"), ElementsAre(Json{{"name", "floors"}, {"treeID", 1}}));
}

TEST_F(LogicTest, UnforcedRequestsAreThirtySecondsApartFromTheStart) {
    Begin();
    // Added up, the calls come at about 29, 31, 41 and 62 seconds. The first is too early even
    // though nothing was asked before it, the third comes only 10 seconds after a request, and the
    // fourth 31.
    const std::pair<Duration, std::size_t> steps[] = {{29s, 0}, {2s, 1}, {10s, 1}, {21s, 2}};
    for (const auto& [wait, requests] : steps) {
        StepFor(wait);
        Manager.RequestLogicGet(false);
        EXPECT_EQ(StateRequestsAfter(FRAME), requests);
    }
}

TEST_F(LogicTest, MessagesThatComeBeforeTheTableWaitForIt) {
    LogIn(Quests);
    Push("logic.get", R"({"logic": [{"node": {"id": 10, "vars": [{"name": "floors", "value": 1}]}}]})");
    Push("logic.progress", R"({"id": 10, "name": "floors", "value": 4})");
    StepFor(1s);
    EXPECT_EQ(Updates, 0);

    LoadTrees();
    StepFor(150ms);
    // The held messages are applied in the order they came: the state sets 1, then the progress
    // sets 4.
    EXPECT_EQ(Manager.GetNodeById(10)->vars->at(0).value, 4);
}

template <class View>
std::string KindOf(const std::unique_ptr<View>& view) {
    // For a polymorphic class typeid gives the class of the object itself, so the name is that of
    // the derived view. Cutting the common prefix turns DravoTableLogicNodeCheckTimer into
    // CheckTimer.
    const View* object = view.get();
    return object ? ShortTypeName(typeid(*object)).substr(std::strlen("DravoTableLogicNode")) : "-";
}

TEST(LogicViewsTest, TypeChoosesTheClass) {
    // The columns are a requirement, a check, a result, a variable read from a variable record and
    // one read from a check record. A dash means that no view is made, and the second row shows
    // that case matters.
    const std::pair<const char*, const char*> cases[] = {
        {"attr", "RequireAttr CheckAttr ResultAttr VarAttr -"},
        {"Attr", "- - - - -"},
        {"item", "RequireItem - ResultItem - -"},
        {"client", "- CheckClient - VarClient -"},
        {"relative", "- CheckRelative - - VarCheckRelative"},
        {"counter", "- CheckCounter - VarCounter -"},
        {"condCounter", "- CheckCondCounter - VarCondCounter -"},
        {"timer", "- CheckTimer - - VarTimer"},
        {"timeout", "- CheckTimeout - - VarTimeout"},
        {"attrSet", "- - ResultAttrSet - -"},
        {"badge", "- - ResultBadge - -"},
        {"action", "- - ResultAction - -"},
        {"node", "- - ResultNode - -"},
        {"exitTree", "- - ResultExitTree - -"},
    };
    for (const auto& [type, kinds] : cases) {
        EXPECT_EQ(
            Format("{0} {1} {2} {3} {4}", KindOf(DravoTableLogicNodeRequire::From({type})),
                   KindOf(DravoTableLogicNodeCheck::From({type})), KindOf(DravoTableLogicNodeResult::From({type})),
                   KindOf(DravoTableLogicNodeVar::From(DravoTableLogicRawNodeVar{type})),
                   KindOf(DravoTableLogicNodeVar::From(DravoTableLogicRawNodeCheck{type}))),
            kinds);
    }

    const auto result = DravoTableLogicNodeResult::From({.type = "node", .nodeID = 4, .onFail = true});
    const auto& jump = dynamic_cast<DravoTableLogicNodeResultNode&>(*result);
    EXPECT_EQ(std::tuple(jump.type, jump.nodeID, jump.onFail), std::tuple("node", 4, true));
}

class CalendarTest : public testing::Test {
protected:
    /// The server's Monday 2 March 2026, 00:00, when "season" begins. It ends 200 days later.
    static constexpr sys_seconds START = sys_days(2026y / March / 2) - 3h;

    // The doubled braces come out of Format as single ones. Records 1 and 2 share a name, and a
    // lookup by name finds the first.
    CalendarTest() {
        const std::string events =
            Format(R"({{"list": [
            {{"id": 1, "stringID": "season", "startDate": {0}, "endDate": {1}, "data": {{"prize": 5}}, "stages": [
                {{"stringID": "third day", "repeatType": "day", "repeatNumber": 3}},
                {{"stringID": "week start", "repeatType": "week", "repeatWeekDays": [7, 1, 2, 3, 5]}},
                {{"stringID": "odd Sunday", "repeatType": "week", "repeatNumber": 2, "repeatWeekDays": [7]}},
                {{"stringID": "2 months", "repeatType": "month", "repeatNumber": 2, "repeatMonthDay": 5}},
                {{"stringID": "5 months", "repeatType": "month", "repeatNumber": 5, "repeatMonthDay": 5}},
                {{"stringID": "always", "minHour": 10, "maxHour": 11}}]}},
            {{"id": 2, "stringID": "season", "isInfinite": true}},
            {{"id": 3, "stringID": "endless", "startDate": {0}, "isInfinite": true}}]}})",
                   START.time_since_epoch().count(), (START + days(200)).time_since_epoch().count());
        Table.Merge(Tables::DravoTableParser::Parse(Table.Factory(), events));
    }

    DravoTable<DravoTableCalendarItem> Table;
    // Works on Table through a pointer, so Table is declared before it. The server is 3 hours
    // ahead of UTC.
    CalendarManager Calendar{&Table, 3h};
};

TEST_F(CalendarTest, EventsRunBetweenTheirDates) {
    // The start itself does not yet belong to the event; one second later does.
    WallClock::Set(START);
    EXPECT_THAT(Calendar.GetActiveEvents(), IsEmpty()) << "an id that comes twice is answered from its first record";
    EXPECT_EQ(Calendar.GetEvetTimeLeft("season"), 0s);
    EXPECT_EQ(Calendar.GetActiveEventStage("season"), nullptr);

    WallClock::Set(START + 1s);
    EXPECT_THAT(Calendar.GetActiveEvents(), SizeIs(3));
    EXPECT_EQ(Calendar.GetActiveEvents()[0]->data->SafeGetValue("prize", 0), 5);
    EXPECT_EQ(Calendar.GetEvetTimeLeft("season"), days(200) - 1s);
    EXPECT_EQ(Calendar.GetEvetTimeLeft("endless"), CalendarManager::TimeSpan::max());

    WallClock::Set(START + days(201));
    EXPECT_FALSE(Calendar.IsEventStageActive("season", "always"));
    EXPECT_EQ(Calendar.GetEvetTimeLeft("season"), -days(1));
    EXPECT_TRUE(Calendar.IsEventActive("endless"));
}

// Day 0 is Monday 2 March, so day 6 is Sunday the 8th; with every second week, day 13 is skipped
// and day 20 is on. Days 3, 34 and 64 are the 5th of March, April and May, so every second month
// takes the first and the last. Day 156 is 5 August.
TEST_F(CalendarTest, StagesRecurInTheServersTimeZone) {
    // Days count from the start. At 01:00 on the server it is still the day before in UTC.
    const std::tuple<const char*, std::vector<int>, std::vector<int>> cases[] = {
        {"third day", {0, 3, 6}, {1, 2, 4}},
        {"week start", {0, 2, 4, 6, 7}, {3, 5}},
        {"odd Sunday", {6, 20}, {5, 7, 13}},
        {"2 months", {3, 64}, {2, 34}},
        {"5 months", {156}, {3, 34}},
        {"always", {0, 1}, {}},
        {"unknown", {}, {0}},
    };
    for (const auto& [stage, on, off] : cases) {
        const auto isOn = [&, name = stage](int day) {
            WallClock::Set(START + days(day) + 1h);
            return Calendar.IsEventStageActive("season", name);
        };
        for (const int day : on) EXPECT_TRUE(isOn(day)) << stage << " " << day;
        for (const int day : off) EXPECT_FALSE(isOn(day)) << stage << " " << day;
    }

    WallClock::Set(START + days(1) + 1h);
    EXPECT_EQ(Calendar.GetActiveEventStage("season")->stringID, "week start");
    // From Tuesday 01:00 to the end of Wednesday, as Thursday is not in the list: 23 and 24 hours.
    EXPECT_EQ(Calendar.GetEvetStageTimeLeft("season", "week start"), 47h);
    EXPECT_EQ(Calendar.GetEvetStageTimeLeft("season", "third day"), days(199) - 1h);
    EXPECT_EQ(Calendar.GetEvetStageTimeLeft("season", "odd Sunday"), 0s);
    WallClock::Set(START + days(6) + 1h);
    // Monday is in the list too, but the count stops where the week ends, after the 23 hours left
    // of Sunday.
    EXPECT_EQ(Calendar.GetEvetStageTimeLeft("season", "week start"), 23h);
}

}  // namespace
}  // namespace Velmor::Dravo
