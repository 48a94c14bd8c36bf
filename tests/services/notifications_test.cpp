/*
 * Checks when reminders are scheduled, for which times, and how a delivery is reported. A schedule
 * is read back from the "notifications" records as one cancel_all followed by its schedule
 * entries. The tests move the wall clock relative to START_TIME, noon on 2 March, and most of them
 * need the policy approved before the start.
 */
#include "app/player/prefs.h"
#include "platform/sdk/notifications_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/consent/policy_service.h"
#include "services/notifications/notifications_service.h"
#include "services_fixture.h"

namespace App {
namespace {

class NotificationsTest : public ServicesFixture {
protected:
    // The preference has to be written before the start, because a running PolicyService does not
    // pick up a later change.
    void StartApproved(const PlainMap& remoteConfig = {}) {
        Preferences::SetInt(Prefs::POLICY_APPROVED, 1);
        Start(remoteConfig);
    }

    /// The times of a schedule made at `now`, each as "month-day hour:minute".
    std::vector<std::string> ScheduleAt(WallTime now) {
        WallClock::Set(now);
        ForgetRecords();
        Get<NotificationsService>().RefreshNotifications();
        std::vector<std::string> times;
        // The time opens with a four-digit year and a dash; substr(5, 11) skips these and keeps
        // "03-02 13:30".
        for (const Entry& entry : Recorded("notifications", "schedule"))
            times.push_back(entry.Text("time").substr(5, 11));
        return times;
    }
};

TEST_F(NotificationsTest, NothingIsScheduledBeforeThePolicyAndEachPauseThenReplacesTheSchedule) {
    Start();
    SetPaused(true);
    SetPaused(false);
    EXPECT_THAT(Recorded("notifications"), IsEmpty());

    Get<PolicyService>().SetPolicyApproved();
    World.StepFor(800ms);
    for (const bool paused : {true, false, true}) SetPaused(paused);

    const auto entries = Recorded("notifications");
    // Two pauses after the approval give two schedules, each of one cancel_all and 33 reminders.
    // Entry 34 is therefore the second cancel_all; returning to the game adds nothing.
    ASSERT_THAT(entries, SizeIs(2 * (1 + 33)));
    EXPECT_EQ(entries[0].Name + " " + entries[34].Name, "cancel_all cancel_all");
    EXPECT_EQ(entries[1].Text("title"), "Storeys");
    // The data holds the text's id and the body its translation. The next check rules out that the
    // id merely came back untranslated.
    EXPECT_EQ(entries[1].Text("body"), Localization::Translate(entries[1].Text("data")));
    EXPECT_NE(entries[1].Text("body"), entries[1].Text("data"));
}

TEST_F(NotificationsTest, RemindersCountFromNowAndFromTheInstallDay) {
    StartApproved();
    // Now is 12:30. 13:30 and 15:30 are 1 and 3 hours on, the 12:30 ones whole days on, up to 30
    // days for 04-01. Those at 11:00 and 19:00 keep fixed hours.
    const auto first = ScheduleAt(START_TIME + 30min);
    EXPECT_THAT(std::vector(first.begin(), first.begin() + 7),
                ElementsAre("03-02 13:30", "03-02 15:30", "03-03 11:00", "03-03 12:30", "03-03 19:00", "03-04 11:00",
                            "03-04 12:30"));
    EXPECT_EQ(first.back(), "04-01 12:30");

    // The game was installed at noon, and a day's reminders lapse at its midnight.
    for (const auto& [age, left] : {std::pair{11h, 9}, {12h, 7}, {108h, 2}, {155h, 1}, {156h, 0}}) {
        // The 24 reminders that count from now are always there. Of the 9 tied to the install day
        // all remain at 23:00 (11h), and two lapse at midnight (12h). The last one lapses at 156h,
        // six and a half days after the noon of the install.
        EXPECT_THAT(ScheduleAt(START_TIME + age), SizeIs(24 + left)) << age.count();
    }
}

TEST_F(NotificationsTest, DeveloperModeTakesHoursAsMinutes) {
    StartApproved({{"debug", true}});
    const auto times = ScheduleAt(START_TIME);
    // One hour becomes one minute, 12:01. Midnight is 720 minutes after noon, as 30 days are 720
    // hours.
    EXPECT_EQ(times.at(0) + ", " + times.at(23), "03-02 12:01, 03-03 00:00");
}

TEST_F(NotificationsTest, ADeliveryIsReportedOnceHoweverOftenInitialisingWasAskedFor) {
    Start();
    // Repeated requests must not add a second handler for deliveries, or the text would be heard
    // as "TEXTTEXT" and push_open recorded twice.
    for (int i = 0; i < 3; ++i) Get<NotificationsService>().RefreshNotifications();
    World.Step();
    std::string heard;
    Get<NotificationsService>().LocalNotificationReceived.Add([&](const auto& textId) { heard += textId.value(); });

    Sdk<INotificationsSdk>::Get().Delivered.Raise(LocalNotification{.Data = "TEXT"});
    EXPECT_EQ(heard, "TEXT");
    EXPECT_THAT(Recorded("remote_config", "push_open"), SizeIs(1));
}

}  // namespace
}  // namespace App
