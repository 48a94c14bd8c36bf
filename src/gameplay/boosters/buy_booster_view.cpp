/*
 * Offers boosters for money or for an advertisement, and pauses the round meanwhile. `ShowView`
 * dispatches the pause and shows the cards of one type; `HideView` releases the pause and takes
 * the panel away. The cards call `HideView` after a click on the money button or once a booster
 * advertisement has closed, so it may run more than once for one showing. `Init` must come first,
 * as it wires the cards to the panel.
 */
#include "gameplay/boosters/buy_booster_view.h"

#include "app/player/app_config.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/game_events.h"
#include "services/ads/iad_service.h"

namespace App {
namespace {

struct OfferKeys {
    int (AppConfig::*BuyCount)() const;
    int (AppConfig::*BuyPrice)() const;
    int (AppConfig::*AdCount)() const;
};

/// By `BoosterType`.
constexpr std::array<OfferKeys, BOOSTER_TYPES.size()> OFFERS{{
    {&AppConfig::BoosterBlockBuyCount, &AppConfig::BoosterBlockBuyPrice, &AppConfig::BoosterBlockAdCount},
    {&AppConfig::BoosterRotateBuyCount, &AppConfig::BoosterRotateBuyPrice, &AppConfig::BoosterRotateAdCount},
    {&AppConfig::BoosterDeleteBuyCount, &AppConfig::BoosterDeleteBuyPrice, &AppConfig::BoosterDeleteAdCount},
}};

}  // namespace

void BoosterCardView::Init(const StockServices& services, BuyBoosterView& panel) {
    _ads = &services.Ads;
    _panel = panel;
    EventDispatcher::AddListener<RewardedAdResultEvent>(this, &BoosterCardView::OnRewardedAdResult);
    // The purchase's own booster closes the panel already; the release closes it again.
    MoneyCard->UiButton->Clicked.Add(&panel, &BuyBoosterView::HideView);
    // The row is picked by the type's numeric value, so the rows must keep the order of the
    // enumeration. `at` throws for a value beyond the table.
    const OfferKeys& offer = OFFERS.at(static_cast<int>(Type));
    const AppConfig& config = services.Config;
    MoneyCard->Init(services, Type, (config.*offer.BuyCount)(), (config.*offer.BuyPrice)());
    AdsCard->Init(services, Type, (config.*offer.AdCount)());
}

void BoosterCardView::OnRewardedAdResult(const RewardedAdResultEvent& event) {
    if (event.Success && event.Reward.find("BoosterReward") != std::string::npos) {
        RoutineController::StartRoutine(AdClosedWaitRoutine());
    }
}

Routine BoosterCardView::AdClosedWaitRoutine() {
    while (_ads->Rewarded()->IsBeingShown()) co_await NextFrame();
    // The panel may be gone by the end of the wait, so its handle is tested here.
    if (_panel) _panel->HideView();
}

void BuyBoosterView::Init(const StockServices& services, const Callback<>& dismiss) {
    for (const auto& group : CardGroups) group->Init(services, *this);
    OverlayButton->PointerDown.Add(dismiss);
}

void BuyBoosterView::ShowView(BoosterType type) {
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
    _isVisible = true;
    // Hiding them first makes the money card look at the balance again.
    for (const auto& group : CardGroups) group->HideCards();
    FadeOverlay(OVERLAY_ALPHA);
    for (const auto& group : CardGroups) {
        if (group->Type == type) group->ShowCards();
    }
    UiView->Show();
}

void BuyBoosterView::HideView() {
    // A repeated call sends the release again. `BuildingLogicService` ignores it while the round
    // has a game-over cause, so closing the panel does not restart the clock of a round that is
    // over.
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
    _isVisible = false;
    FadeOverlay(0);
    UiView->Hide();
}

// The panel's node is active from the start of its show to the end of its hide, which is while it is drawn.
void BuyBoosterView::OnEnable() {
    if (InReach) InReach->SetEnabled(true);
}

void BuyBoosterView::OnDisable() {
    if (InReach) InReach->SetEnabled(false);
}

void BuyBoosterView::FadeOverlay(float alpha) {
    // A hide may begin while the show still fades, and two tweens would then pull one alpha
    // towards 0.4 and 0.
    _fade.Kill();
    _fade = Tweens::Fade(*OverlayImage, alpha, UiView->ShowTransition.Seconds);
}

}  // namespace App
