/*
 * Checks small helpers that have nothing to do with each other: timestamps, weighted picks, a
 * dictionary with two keys, asset copies, callbacks and controls. There is no fixture, so each
 * test builds what it needs. The two tests on controls make a stage before they add nodes to the
 * scene.
 */
#include <cstdlib>
#include <ctime>

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text_field.h"
#include "framework/util/action_utility.h"
#include "framework/util/data_asset_extension.h"
#include "framework/util/multi_key_dictionary.h"
#include "framework/util/random_utility.h"
#include "framework/util/timestamp_util.h"
#include "framework/util/ui_button_util.h"
#include "framework/util/ui_extensions.h"
#include "support/engine/stage.h"

namespace Velmor::Testing {
namespace {

TEST(UtilTest, TimestampsTruncateTowardsZeroAndStayInRange) {
    EXPECT_EQ(TimestampUtil::GetTimestamp(WallTime(1900ms)), 1);
    // Rounding down would give -2.
    EXPECT_EQ(TimestampUtil::GetTimestamp(WallTime(-1900ms)), -1);
    EXPECT_EQ(TimestampUtil::UtcDateTimeFromTimestamp(TimestampUtil::GetTimestamp()), START_TIME);
    // Far beyond the last year that can be shown, the time is held at 9999 instead of overflowing.
    EXPECT_EQ(FormatTime(TimestampUtil::UtcDateTimeFromTimestamp(INT64_MAX), "%Y"), "9999");
}

TEST(UtilTest, ALocalTimeHasTheOffsetOfItsOwnSeason) {
    WallClock::UseSystemTime();
    // In this POSIX notation -1 means one hour ahead of UTC. Summer time, one hour more, lasts
    // from the last Sunday of March to the last Sunday of October.
    setenv("TZ", "WIN-1SUM,M3.5.0,M10.5.0", 1);
    // Makes the C library read TZ again.
    tzset();

    // 190 days after 1 January 1970 is 10 July, which is in summer time and so gets 2 hours; the
    // start of January gets 1.
    constexpr std::chrono::seconds JULY = std::chrono::days(190);
    EXPECT_EQ(TimestampUtil::LocalDateTimeFromTimestamp(0), LocalTime(1h));
    EXPECT_EQ(TimestampUtil::LocalDateTimeFromTimestamp(JULY.count()), LocalTime(JULY + 2h));
}

TEST(UtilTest, AWeightedPickFollowsTheWeights) {
    std::map<char, int> picks;
    for (int i = 0; i < 4000; ++i)
        ++picks[RandomUtility::GetWeightedRandom<char>({{'a', 0}, {'b', 3}, {'c', 0}, {'d', 1}})];
    // Entries of zero weight are never picked. This has to come before the lines below, as
    // indexing a map adds the key.
    EXPECT_EQ(picks.size(), 2u);
    // The share is 3 of 4, so 3000 of 4000. The standard deviation is about 27, which makes 120 a
    // margin of more than four.
    EXPECT_NEAR(picks['b'], 3000, 120);
    EXPECT_NEAR(picks['d'], 1000, 120);
    // With no weight at all the result is a default value, not the only entry.
    EXPECT_EQ(RandomUtility::GetWeightedRandom<int>({{5, 0}}), 0);
}

TEST(UtilTest, AskingATwoKeyDictionaryAddsNothing) {
    MultiKeyDictionary<int, std::string, int> prices;
    prices[1]["box"] = 5;
    EXPECT_TRUE(prices.ContainsKey(1, "box"));
    // Asks once for a missing second key and once for a missing first key; neither may leave an
    // entry behind.
    EXPECT_FALSE(prices.ContainsKey(1, "key") || prices.ContainsKey(2, "box"));
    EXPECT_EQ(prices.Size(), 1u);
}

TEST(UtilTest, AMissingAssetAndAFailingCallbackAreOnlyLogged) {
    EXPECT_EQ(DataAssetExtension::Clone<Vec2>(nullptr), Vec2());
    EXPECT_EQ(Sandbox::Logged("Data asset was null. Returning default Vec2 object."), 1);

    Signal<> callbacks;
    bool reached = false;
    // Added before the other callback, so that one is reached only if the failure does not end the
    // round of calls.
    callbacks.Add([] { throw std::runtime_error("no"); });
    callbacks.Add([&] { reached = true; });
    Framework::ActionUtility::SafeInvoke(callbacks);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Sandbox::Logged("[ActionUtility] Exception in callback: no"), 1);
}

TEST(UtilTest, ButtonHandlersRunOnThePressOrOnTheClick) {
    Stage stage;
    Node& node = Scenes::Root().AddChild("Button");
    node.Stretch();
    UIButton& button = node.AddComponent<UIButton>();
    std::string calls;
    // Kept under a name because the same callback is handed in again for its removal.
    const Callback<> onPress = [&] { calls += "press "; };
    // A missing button is passed over.
    UIButtonUtil::AddOnPointerDownHandler(nullptr, onPress);
    UIButtonUtil::AddOnPointerDownHandler(button, onPress);
    UIButtonUtil::AddOnCickHandler(button, [&] { calls += "click "; });

    stage.PointerDown(node.ScreenPosition());
    EXPECT_EQ(calls, "press ");
    // Letting go over the button completes the click, the first of the two counted below.
    stage.PointerUp();
    UIButtonUtil::RemoveOnPointerDownHandler(button, onPress);
    stage.Press("Button");
    EXPECT_EQ(calls, "press click click ");
}

TEST(UtilTest, ControlsAreSetSilentlyAndKeepTheirListeners) {
    const Stage stage;
    Node& node = Scenes::Root().AddChild();
    auto& slider = node.AddComponent<Slider>();
    auto& toggle = node.AddComponent<UIToggle>();
    auto& field = node.AddComponent<TextField>();
    int changes = 0;
    // Generic, since the three signals carry a number, a flag and a text.
    const auto count = [&](const auto&) { ++changes; };
    slider.Changed.Add(count);
    toggle.Changed.Add(count);
    field.Changed.Add(count);

    App::UIEventSyncExtensions::SetValue(slider, 0.5f);
    App::UIEventSyncExtensions::SetValue(toggle, true);
    App::UIEventSyncExtensions::SetValue(field, "name");
    EXPECT_EQ(std::tuple(changes, slider.Value(), toggle.IsOn(), field.GetText()), std::tuple(0, 0.5f, true, "name"));
    // An ordinary change is counted, so the silent ones have not detached the listeners.
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Velmor::Testing
