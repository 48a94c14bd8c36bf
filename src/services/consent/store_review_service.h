#pragma once

#include "base/task.h"
#include "platform/sdk/store_review_sdk.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// Keeps the player's rating and opens the store's own review dialog. The game does not ask for a review yet.
class StoreReviewService : public Object {
public:
    static constexpr std::string_view PREFS_RATING = "StoreReviewService.Rating";

    /// Either may be absent.
    StoreReviewService(std::shared_ptr<IStoreReviewAnalyticsTracker> analyticsTracker,
                       std::shared_ptr<IAdService> adService);

    void SetRating(int stars);

    /// A failure is only logged.
    void ShowNativeReviewDialog();

private:
    using OperationPointer = std::shared_ptr<const IStoreReviewSdk::Operation>;

    Task ShowGooglePlayReviewDialog();
    Task Await(OperationPointer operation);

    std::shared_ptr<IStoreReviewAnalyticsTracker> _analyticsTracker;
    std::shared_ptr<IAdService> _adService;
};

}  // namespace Velmor::Framework
