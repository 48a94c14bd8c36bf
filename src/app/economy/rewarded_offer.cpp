/*
 * Sells a payment for a watched advertisement. Show files the offer under its reward name once the
 * advertisement has started, and OnRewardedAdResult takes it out again on success to resume the
 * game and pay.
 */
#include "app/economy/rewarded_offer.h"

#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_events.h"
#include "services/ads/ad_events.h"
#include "services/ads/iad_service.h"

namespace App {
namespace {

std::map<std::string_view, RewardedOffer> openOffers;

void SetPaused(const RewardedOffer& offer, bool paused) {
    if (offer.Pauses) EventDispatcher::Dispatch(GamePausedEvent{.IsPause = paused});
}

void OnRewardedAdResult(const RewardedAdResultEvent& result) {
    // The offer stays filed after a failure, so a later success still finds it.
    if (!result.Success) return;
    // Extracting before paying means that a second success for the same reward finds nothing to
    // pay.
    const auto open = openOffers.extract(result.Reward);
    if (!open) return;
    SetPaused(open.mapped(), false);
    open.mapped().Pay();
}

}  // namespace

bool RewardedOffer::Show(IAdService& adService, IPopupFactoryService& popupFactory) const {
    SetPaused(*this, true);
    if (!adService.Rewarded()->Show(Reward, Location)) {
        popupFactory.ShowPopup<NoAdsAvailablePopup>();
        SetPaused(*this, false);
        return false;
    }
    openOffers[Reward] = *this;
    EventDispatcher::AddListener<RewardedAdResultEvent>(&OnRewardedAdResult);
    return true;
}

}  // namespace App
