/*
 * Stores the rating and runs the store's review flow as a task in two steps. The request yields
 * the review info that the launch needs, so the launch waits until the request has ended without
 * an error. ShowNativeReviewDialog does not wait for the outcome.
 */
#include "services/consent/store_review_service.h"

#include "base/clock.h"
#include "base/log.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/preferences.h"

namespace Velmor::Framework {

StoreReviewService::StoreReviewService(std::shared_ptr<IStoreReviewAnalyticsTracker> analyticsTracker,
                                       std::shared_ptr<IAdService> adService)
    : _analyticsTracker(std::move(analyticsTracker)), _adService(std::move(adService)) {}

void StoreReviewService::SetRating(int stars) {
    Preferences::SetInt(PREFS_RATING, stars);
}

void StoreReviewService::ShowNativeReviewDialog() {
    // The return from the store's dialog is no moment for an advertisement.
    if (_adService && _adService->Interstitial()) _adService->Interstitial()->SetTriggerOnAppUnpaused(false);
    ShowGooglePlayReviewDialog();
}

Task StoreReviewService::ShowGooglePlayReviewDialog() {
    Log::Info("[StoreReviewService] ShowGooglePlayReviewDialog");
    const OperationPointer request = Sdk<IStoreReviewSdk>::Get().RequestReviewFlow();
    co_await Await(request);
    // Await has logged the error already, and a failed request must not lead to a launch.
    if (request->ErrorCode) co_return;

    const OperationPointer launch = Sdk<IStoreReviewSdk>::Get().LaunchReviewFlow(request->ReviewInfo);
    co_await Await(launch);
}

// Takes the pointer by value, which keeps the operation alive across the suspensions. It does not
// throw on an error, so a caller must look at ErrorCode.
Task StoreReviewService::Await(OperationPointer operation) {
    while (!operation->IsDone) co_await Delay(100ms);
    if (operation->ErrorCode) Log::Error("[StoreReviewService] {0}", *operation->ErrorCode);
}

}  // namespace Velmor::Framework
