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
    FinishButton->PointerDown.Add(this, &GameOverView::OnFinishButtonPressed);
    AdsButton->PointerDown.Add(this, &GameOverView::OnAdsButtonPressed);
}

void GameOverView::Show() {
    if (auto* view = GetNode().GetComponent<UIView>()) view->Show();
}

void GameOverView::Hide() {
    if (auto* view = GetNode().GetComponent<UIView>()) view->Hide();
}

void GameOverView::OnFinishButtonPressed() {
    EventDispatcher::Dispatch(CompleteBuildingEvent{});
}

void GameOverView::OnAdsButtonPressed() {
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
    if (_appConfig)
        AdsButtonText->SetText(LocaleManager::FormatString("POPUP_TIME_OUT_ADD_TIME", _appConfig->AdRewardTime()));
}

}  // namespace App
