/*
 * Wraps content in a full-screen stretch whose adjuster, resolved from the container, lifts the
 * bottom edge by the banner's height.
 */
#include "scenes/kit/banner_room.h"

#include "services/ads/banner_adjusters.h"
#include "services/ads/iad_service.h"

namespace App {

Widget AboveBanner(Widget content, Container& container) {
    return content.Stretch().With<BannerUIOffsetAdjuster>([&container](BannerUIOffsetAdjuster& adjuster) {
        adjuster.AdjustableViews = {adjuster.GetNode()};
        adjuster.BannerVisibleOffsetMin = {0, Theme::BannerHeight};
        container.AutoResolve(adjuster);
    });
}

}  // namespace App
