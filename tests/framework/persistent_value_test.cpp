/*
 * Sets persistent integers, flags and texts against a backend and an analytics tracker that are
 * plain maps in memory. The fixture hands both maps to the service before a test makes its first
 * value. Settle plays one conflict between a local and a server value and checks that the outcome
 * reaches the backend, the tracker and the local store. The last two tests follow single values
 * through changes made before and after a refresh, and through bad stored data.
 */
#include "framework/persistent/persistent_value.h"

#include <climits>

#include <gmock/gmock.h>

#include "framework/persistent/persistent_values_service.h"
#include "platform/storage/preferences.h"

namespace Velmor::Framework::Persistent {
namespace {

struct Attributes : IUserAttributesByName {
    // Tests flip this to play the moment when the server's values arrive.
    bool Initialized() const override { return Delivered; }

    std::optional<PlainValue> GetValue(std::string_view name) const override {
        return Values.Contains(name) ? std::optional(Values.At(name)) : std::nullopt;
    }

    bool SetValue(std::string_view name, const PlainValue& value) override {
        if (Broken) throw std::runtime_error("broken");
        Values.At(name) = value;
        return true;
    }

    bool Delivered = false;
    bool Broken = false;
    PlainMap Values;
};

struct Properties : IUserPropertiesAnalyticsTracker {
    void SetUserProperty(std::string_view name, const PlainValue& value) override { Values[name] = value; }

    PlainMap Values;
};

class PersistentValueTest : public testing::Test {
protected:
    PersistentValueTest() { PersistentValuesService::CreateWithStaticDravoApi(Backend, Analytics); }

    /// Checks that the result is in all three places, and returns it.
    template <class Value, class T>
    T Settle(std::optional<typename Value::ResolutionMode> rule, T local, T server,
             typename Value::ResolutionFunc custom = {}) {
        Backend->Values["value"] = server;
        Backend->Delivered = true;
        Value value("value", {});
        // The backend has delivered by now, yet this leaves the server's value alone, as no
        // refresh has seen it. Otherwise there would be no conflict left to settle.
        value.SetValue(local);
        // Without a rule the value's own default stays in force, which the empty cases below test.
        if (rule) value.ConflictResolution = *rule;
        value.CustomResolutionFunc = custom;

        const T result = value.RefreshValue();
        EXPECT_EQ(Backend->Values["value"], PlainValue(result));
        EXPECT_EQ(Analytics->Values["value"], PlainValue(result));
        // With the backend silent again, a new value of the same name has to find the result in
        // the local store.
        Backend->Delivered = false;
        EXPECT_EQ(Value("value", {}).GetValue(), result);
        return result;
    }

    std::shared_ptr<Attributes> Backend = std::make_shared<Attributes>();
    std::shared_ptr<Properties> Analytics = std::make_shared<Properties>();
};

TEST_F(PersistentValueTest, SettlesIntegersByEachRule) {
    using enum PersistentInt::ResolutionMode;
    struct Case {
        std::optional<PersistentInt::ResolutionMode> Rule;
        int WithLocalAhead;
        int WithServerAhead;
    };
    // The numbers are the results for local 7 against server 5, then for 5 against 7. No rule
    // takes the larger, and Custom without a function keeps the local one.
    for (const Case& c : {Case{{}, 7, 7}, {Min, 5, 5}, {Local, 7, 5}, {Server, 5, 7}, {Custom, 7, 5}}) {
        EXPECT_EQ(Settle<PersistentInt>(c.Rule, 7, 5), c.WithLocalAhead);
        EXPECT_EQ(Settle<PersistentInt>(c.Rule, 5, 7), c.WithServerAhead);
    }
    // The function gets the local value first: 7 - 5 = 2.
    EXPECT_EQ(Settle<PersistentInt>(Custom, 7, 5, std::minus()), 2);
    // Equal sides are no conflict, so the function is not asked; it would have given 0.
    EXPECT_EQ(Settle<PersistentInt>(Custom, 7, 7, std::minus()), 7);
}

TEST_F(PersistentValueTest, SettlesFlagsByEachRule) {
    using enum PersistentBool::ResolutionMode;
    struct Case {
        std::optional<PersistentBool::ResolutionMode> Rule;
        bool WithLocalSet;
        bool WithServerSet;
    };
    // Without a rule a flag that is set on either side stays set.
    for (const Case& c : {Case{{}, true, true},
                          {And, false, false},
                          {Local, true, false},
                          {Server, false, true},
                          {Custom, true, false}}) {
        EXPECT_EQ(Settle<PersistentBool>(c.Rule, true, false), c.WithLocalSet);
        EXPECT_EQ(Settle<PersistentBool>(c.Rule, false, true), c.WithServerSet);
    }
    // Less is true only for false before true, so this too shows that local comes first.
    EXPECT_TRUE(Settle<PersistentBool>(Custom, false, true, std::less()));
}

TEST_F(PersistentValueTest, SettlesTextsByEachRule) {
    using enum PersistentString::ResolutionMode;
    using Text = PersistentString::Text;
    const auto join = [](Text local, Text server) { return *local + *server; };

    // Texts keep the local side by default, even when it is empty or, as in the next line, absent.
    EXPECT_EQ(Settle<PersistentString>({}, Text(""), Text("far")), "");
    EXPECT_EQ(Settle<PersistentString>({}, Text(), Text("far")), std::nullopt);
    EXPECT_EQ(Settle<PersistentString>(Server, Text("near"), Text("far")), "far");
    EXPECT_EQ(Settle<PersistentString>(Custom, Text("near"), Text("far")), "near");
    EXPECT_EQ(Settle<PersistentString>(Custom, Text("near"), Text("far"), join), "nearfar");
}

TEST_F(PersistentValueTest, ReachesTheServerOnlyAfterARefreshHasSeenItsValue) {
    Backend->Values["money"] = 5;
    Preferences::SetInt("Persistent_money", 10);
    PersistentInt money("money", 1);
    // Making the value reports the default given here, not the stored 10.
    EXPECT_EQ(Analytics->Values["money"], 1);

    // Counts from the stored value: 10 + 2.
    EXPECT_EQ(money.Increase(2), 12);
    Backend->Delivered = true;
    // Leaves 11 locally. The server's 5 has arrived but has not been compared yet, so it is not
    // overwritten.
    money.Decrease(1);
    EXPECT_EQ(Backend->Values["money"], 5);

    // Refreshes: 11 wins over 5 as the larger. From now on changes go through, so the next one
    // sends 11 - 8 = 3.
    money.GetValue(true);
    money.Decrease(8);
    EXPECT_EQ(Backend->Values["money"], 3);

    Backend->Broken = true;
    // The backend's exception stays inside, and neither the local store nor the tracker misses the
    // change.
    money.SetValue(4);
    EXPECT_EQ(Preferences::GetInt("Persistent_money"), 4);
    EXPECT_EQ(Analytics->Values["money"], 4);
}

TEST_F(PersistentValueTest, SurvivesBadPreferencesAndNeverWraps) {
    Backend->Delivered = true;
    Preferences::SetString("Persistent_games", "many");
    Preferences::SetInt("Persistent_flag", 2);
    PersistentInt games("games", 3);

    // A text stored where a number belongs counts as no value, so the default 3 holds.
    EXPECT_EQ(games.GetValue(), 3);
    // A stored 2 is not taken for true, nor does the default step in.
    EXPECT_FALSE(PersistentBool("flag", true).GetValue());
    // 3 + INT_MAX stops at the upper limit.
    EXPECT_EQ(games.Increase(INT_MAX), INT_MAX);
    // INT_MIN has no positive counterpart in an int, so negating it first would overflow.
    EXPECT_EQ(games.Decrease(INT_MIN), INT_MAX);
    EXPECT_TRUE(Backend->Values.Empty());
}

}  // namespace
}  // namespace Velmor::Framework::Persistent
