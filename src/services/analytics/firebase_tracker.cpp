/*
 * Turns ad revenue, opened pushes and user ids into FirebaseHelper calls, and keeps no state of
 * its own.
 */
#include "services/analytics/firebase_tracker.h"

#include "base/log.h"
#include "framework/config/firebase_helper.h"

namespace Velmor::Framework {

void FirebaseTracker::TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) {
    // Indexed by the number behind AdFormat, so the order must follow that enum: 1 logs "INT". A
    // value above 2 makes at() throw, and then no impression is logged either.
    constexpr std::array EVENT_BY_FORMAT{"BAN", "INT", "REW"};
    const std::string_view format = NameOf(info.AdFormat);

    Log::Info("[{0}] TrackAdRevenue - {1} {2}", "FirebaseTracker", format, info.Revenue);
    FirebaseHelper::LogEvent(EVENT_BY_FORMAT.at(static_cast<std::size_t>(info.AdFormat)));
    FirebaseHelper::LogEventAdImpression(adPlatform, info.NetworkName, info.AdUnitIdentifier, format, "USD",
                                         info.Revenue);
}

void FirebaseTracker::TrackNotificationReceived(std::string_view, const std::optional<std::string>&) {
    FirebaseHelper::LogEvent("push_open");
}

void FirebaseTracker::SetUserId(std::string_view id) {
    FirebaseHelper::SetUserId(id);
}

}  // namespace Velmor::Framework
