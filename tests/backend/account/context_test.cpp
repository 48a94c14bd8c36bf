/*
 * Takes contexts through creation, login, disposal and revival against the test server, and checks
 * that nothing keeps running when one ends early. The fixture's Start hands Settings to the
 * context, so tables have to be published and listed before it. Quit ends the game's context and
 * the next use revives it, which is why the closing check looks it up without creating it.
 */
#include "backend/api/dravo_api_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "backend/api/tables/dravo_tables.h"
#include "context_fixture.h"
#include "support/backend/test_tables.h"
#include "support/scripted_identity_sdks.h"

namespace Velmor::Dravo {
namespace {

class ContextTest : public ContextFixture {
protected:
    ContextTest() {
        Tables.Publish("Cities", 2, R"({"list": [{"id": 1, "gameTime": 77}]})");
        Settings["tables_path"] = Json::array({Tables.Url()});
    }

    /// Lets whatever was left running show itself.
    void ExpectQuietEnd() {
        // The server must first see the connections close; the five seconds then give leftover
        // timers and tasks their chance to run before the log is read for errors.
        WaitUntil([&] { return Server.OpenConnections() == 0; });
        StepFor(5s);
        EXPECT_TRUE(DravoApiContext::GetInstance({}, false)->IsDisposed());
        for (const LogRecord& record : Sandbox::LogRecords())
            EXPECT_LT(record.Level, LogLevel::Error) << record.Message;
    }

    TestTables Tables{Server};
    PatientTableLimits Limits;
};

TEST_F(ContextTest, RegistryMakesDisposesAndRevives) {
    EXPECT_EQ(DravoContext::GetInstance("absent", false), nullptr);
    DravoContext::GetInstance("plain");
    // The name is taken by a plain context, so asking for it as another class throws instead of
    // making a second one.
    EXPECT_THROW(DravoApiContext::GetInstance("plain"), std::logic_error);

    DravoApiContext& context = Context();
    EXPECT_EQ(DravoContext::GetInstance("", false), &context);
    EXPECT_EQ(context.LogicManager(), nullptr);
    EXPECT_EQ(context.CalendarManager(), nullptr);
    LogIn();

    Quit();
    // Disposing again after quitting must change nothing, and the reference stays good: the same
    // object is revived below.
    context.Dispose();
    EXPECT_TRUE(DravoContext::GetInstance("plain", false)->IsDisposed());
    EXPECT_EQ(DravoApiContext::GetInstance({}, false)->Api(), nullptr);
    EXPECT_EQ(context.Communicator(), nullptr);

    EXPECT_FALSE(DravoApi::UserAttr().Initialized());
    EXPECT_FALSE(context.IsDisposed());
    EXPECT_FALSE(context.Communicator()->Connected());
    EXPECT_FALSE(context.Tables()->Loaded());
    LogIn();
}

TEST_F(ContextTest, TablesLoadWhenTheFirstConnectionOpens) {
    LogIn();
    WaitUntil([] { return Context().Tables()->Loaded(); });
    EXPECT_EQ(Context().Tables()->Cities[1]->gameTime, 77);

    Reconnect();
    Settle();
    EXPECT_THAT(Tables.Requested(), ElementsAre("version.json", "2_Cities.json.gz"));
}

TEST_F(ContextTest, CanBeDisposedAfterAnyStepOfLoginAndLoading) {
    ScriptedAdvertisingId::Install("ad-1");
    // Every step writes to the log, so this stops after each in turn until a run gets to the end.
    bool finished = false;
    // The first run stops at once, as zero further lines are wanted, and each later one gets two
    // more lines than the last.
    for (std::size_t lines = 0; !finished; lines += 2) {
        const std::size_t stop = Sandbox::LogRecords().size() + lines;
        Logins = 0;
        Start();
        WaitUntil([&] {
            finished = Logins > 0 && Context().Tables()->Loaded();
            return finished || Sandbox::LogRecords().size() >= stop;
        });
        Quit();
    }
    ExpectQuietEnd();
}

TEST_F(ContextTest, CanBeDisposedWhileOthersKeepItWaiting) {
    ScriptedAdvertisingId& advertising = ScriptedAdvertisingId::Install("");
    advertising.Silent = true;
    Tables.Publish("Fame", 2, WebReply{.Fault = WebReply::Faults::Stall});
    Start();
    WaitUntil([&] { return std::ranges::count(Tables.Requested(), "2_Fame.json.gz") == 1; });

    Quit();
    advertising.Unanswered.at(0)("ad-1");
    ExpectQuietEnd();
    // The login was never sent: it was still waiting for the advertising id when the context
    // ended.
    EXPECT_THAT(Server.Requests(), IsEmpty());
    WaitUntil([] { return Sandbox::Logged("Fame   (task canceled)") == 1; });
}

TEST_F(ContextTest, CanBeDisposedFromItsOwnCallbacks) {
    const auto quitAndRevive = [] {
        Quit();
        Context();
    };
    const auto runUntilDisposed = [&](const auto& arrange) {
        // Taken before the start, so that the wait ends when this communicator is gone, whatever
        // the revival has made since.
        const Handle<DravoCommunicator> communicator = Context().Communicator();
        arrange();
        Start();
        WaitUntil([&] { return !communicator; });
    };

    runUntilDisposed([&] { Auth().LoginRequested.Add(quitAndRevive); });
    runUntilDisposed([&] { Auth().LoginSucceeded.Add(quitAndRevive); });
    runUntilDisposed([&] { DravoApi::UserAttr().GetAll([&](auto&&...) { quitAndRevive(); }); });
    runUntilDisposed([&] {
        UserAttributes& attributes = DravoApi::UserAttr().UserAttributes();
        // Set before the handler is added, so that only the change brought by the server's reply
        // calls it.
        attributes.money.SetValue(5);
        attributes.money.ValueChanged.Add([&](int, int) { quitAndRevive(); });
        DravoApi::UserAttr().GetAll();
    });
    Quit();
    ExpectQuietEnd();
}

}  // namespace
}  // namespace Velmor::Dravo
