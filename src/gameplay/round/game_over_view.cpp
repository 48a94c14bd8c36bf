/*
 * Decides when a game-over screen is really on view, and turns its buttons into events or an
 * advertisement. Three flags are kept apart: put up by the round, waiting for a figure, and
 * covered by the booster panel. Each change of a flag ends in Place, which works out the
 * visibility from all three, so the causes may overlap and end in any order.
 */
#include "gameplay/round/game_over_view.h"

#include "app/player/app_config.h"
#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "gameplay/game_events.h"
#include "services/ads/iad_service.h"
#include "services/locale/locale_manager.h"

namespace App {

void GameOverView::Init(IPopupFactoryService& popupFactory, IAdService& adService) {
    _popupFactory = &popupFactory;
    _adService = &adService;
    NoteText->SetTerm(_noteTerm);
    // The handlers are attached after the two pointers are set, since a press on the advertisement
    // button dereferences both.
    FinishButton->PointerDown.Add(this, &GameOverView::OnFinishButtonPressed);
    AdsButton->PointerDown.Add(this, &GameOverView::OnAdsButtonPressed);
}

void GameOverView::Awake() {
    // Listened to even while the screen is down, so a screen put up while a booster waits for its
    // figure stays aside from the start.
    EventDispatcher::AddListener<BoosterUsedEvent>(this, &GameOverView::OnBoosterUsed);
    EventDispatcher::AddListener<BoosterEffectEndedEvent>(this, &GameOverView::OnBoosterEffectEnded);
}

void GameOverView::Show() {
    // The exchange yields the former state. A second Show without a Hide between them only places
    // the screen again, and Raised is not sent twice.
    if (std::exchange(_isUp, true)) return Place();
    Place();
    Raised.Raise();
}

void GameOverView::Hide() {
    _isUp = false;
    Place();
}

void GameOverView::Place() {
    auto* view = GetNode().GetComponent<UIView>();
    if (!view) return;
    if (_isUp && !_awaitsFigure && !_panelIsOpen) {
        GetNode().SetPointerRole(PointerRole::Normal);
        return view->Show();
    }
    // A view on its way out still blocks the pointer, and the figure under it is wanted at once.
    GetNode().SetPointerRole(PointerRole::SeeThrough);
    view->Hide();
}

void GameOverView::MakeWayForPanel(bool makeWay) {
    _panelIsOpen = makeWay;
    Place();
}

void GameOverView::OnBoosterUsed(const BoosterUsedEvent& event) {
    // A BLOCK booster needs no figure, so using one also clears a wait that was set before.
    _awaitsFigure = event.BoosterType != BoosterType::BLOCK;
    Place();
}

void GameOverView::OnBoosterEffectEnded(const BoosterEffectEndedEvent& event) {
    // The end of a BLOCK effect says nothing about a booster that still waits for its figure, so
    // it must not bring the screen back.
    if (event.BoosterType == BoosterType::BLOCK) return;
    _awaitsFigure = false;
    Place();
}

void GameOverView::OnFinishButtonPressed() {
    EventDispatcher::Dispatch(CompleteBuildingEvent{});
}

void GameOverView::OnAdsButtonPressed() {
    // The pause comes before the advertisement is asked for. It is lifted here only if none could
    // be shown; otherwise this method leaves the round paused.
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
    if (_adService->Rewarded()->Show(_rewardPrice, "GameOverView")) return;
    _popupFactory->ShowPopup<NoAdsAvailablePopup>();
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

void TimeOutView::Init(IPopupFactoryService& popupFactory, IAdService& adService, AppConfig& appConfig) {
    GameOverView::Init(popupFactory, adService);
    _appConfig = appConfig;
}

void TimeOutView::OnEnable() {
    // The view may be enabled before Init has supplied the configuration, and then the text is
    // left as it is.
    if (_appConfig)
        AdsButtonText->SetText(LocaleManager::FormatString("POPUP_TIME_OUT_ADD_TIME", _appConfig->AdRewardTime()));
}

}  // namespace App
