/*
 * Fills the schedule with the game's reminders: two early ones in a first session, a series with
 * random texts over thirty days, and some at fixed times after the install. The constructor starts
 * Init, which waits for the policy and then initialises; the base class calls CreateNotifications
 * whenever it refreshes.
 */
#include "services/notifications/notifications_service.h"

#include "app/player/prefs.h"
#include "base/clock.h"
#include "services/locale/locale_manager.h"

namespace App {
namespace {

using std::chrono::days;

constexpr std::string_view TITLE = "NOTIFICATION_TITLE";
constexpr std::array<std::string_view, 7> TEXTS{"NOTIFICATION_TEXT_1", "NOTIFICATION_TEXT_2", "NOTIFICATION_TEXT_3",
                                                "NOTIFICATION_TEXT_4", "NOTIFICATION_TEXT_5", "NOTIFICATION_TEXT_6",
                                                "NOTIFICATION_TEXT_7"};

/// Daily for two weeks, then every other day up to thirty.
constexpr std::array USER_BACK_HOURS{1,   3,   24,  48,  72,  96,  120, 144, 168, 192, 216, 240,
                                     264, 288, 312, 336, 384, 432, 480, 528, 576, 624, 672, 720};

// Day counts from the midnight that began the install day, and Time is the hour on that day. For
// an install on a Monday, {2, 19h} is Wednesday at 19:00.
struct InstallReminder {
    int Day;
    std::chrono::hours Time;
};

constexpr std::array<InstallReminder, 9> INSTALL_REMINDERS{
    {{1, 11h}, {1, 19h}, {2, 11h}, {2, 19h}, {3, 11h}, {3, 19h}, {5, 19h}, {6, 11h}, {7, 19h}}};

}  // namespace

NotificationsService::NotificationsService(AppConfig& appConfig, AnalyticsService& analyticsService)
    : Notifications(&analyticsService), _appConfig(appConfig) {
    Init();
}

Task NotificationsService::Init() {
    while (!Prefs::IsPolicyApproved()) {
        // Reached only if the policy was not yet approved when the service started. A player who
        // accepted it in an earlier run skips the loop, and the flag stays false.
        _firstSession = true;
        co_await Delay(700ms);
    }
    Initialize();
}

std::string NotificationsService::PrepareText(const std::string& textId) const {
    return LocaleManager::GetString(textId);
}

void NotificationsService::CreateNotifications() {
    // Set before anything is added, because the base class reads it when it turns hours into
    // times.
    DevMode = _appConfig.DevMode();
    AddDayZeroNotifications();
    AddRandomTextNotifications(USER_BACK_HOURS, TITLE, TEXTS);
    AddNotificationsInExactTime();
}

void NotificationsService::AddDayZeroNotifications() {
    if (!_appConfig.GetNotificationsD0Enabled()) return Log::Info("[NotificationsService] D0 notifications - disabled");
    if (!_firstSession) return Log::Info("[NotificationsService] D0 notifications - enabled, but not first session");

    Log::Info("[NotificationsService] D0 notifications - added");
    AddNotification(1, TITLE, "NOTIFICATION_TEXT_6");
    AddNotification(2, TITLE, "NOTIFICATION_TEXT_5");
}

void NotificationsService::AddNotificationsInExactTime() {
    const int installed = Preferences::GetInt(BasicAnalyticsTracker::PREFS_INSTALL_DATE_TS);
    // An install at 15:20 counts from 00:00 of that day.
    const LocalTime installDay = std::chrono::floor<days>(TimestampUtil::LocalDateTimeFromTimestamp(installed));
    const std::chrono::duration<double, days::period> age = Now() - installDay;
    Log::Info("Total days: {0} installDateTS(0 time): {1}", age.count(), NotificationTimeText(installDay));

    // At an age of 1.5 days both entries of day 1 are left out, even the one at 19:00, and those
    // from day 2 on are added. These are absolute times, so DevMode does not shorten them.
    for (const auto [day, time] : INSTALL_REMINDERS) {
        // Only while its day has not begun.
        if (age < days(day)) AddRandomTextNotification(installDay + days(day) + time, TITLE, TEXTS);
    }
}

}  // namespace App
