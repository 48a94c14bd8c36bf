/*
 * Ties together the parts of the lobby screen: the top bar with three counters, the main page, the
 * supply page and the tab bar. Init hands each part its services and has to run before Start,
 * which already uses two of them. Show and Hide move the bars and the main page together, while
 * ShowTopView brings up the top bar alone. A tab change goes through OnBtnMenuSwitched, which
 * swaps the top bar for the supply page and back.
 */
#include "app/lobby/lobby_view.h"

#include "app/economy/buy_energy_popup.h"
#include "app/economy/supply_view.h"
#include "app/lobby/lobby_service.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/player/app_events.h"
#include "app/popups/popup_factory_service.h"
#include "app/shop/shop.h"
#include "engine/application.h"
#include "framework/events/event_dispatcher.h"
#include "services/analytics/analytics_service.h"

namespace App {

void LobbyView::Init(AnalyticsService& analytics, LobbyService& lobbyService, CurrencyService& currencyService,
                     CityService& cityService, SupplyService& supplyService, AppConfig& appConfig,
                     IPopupFactoryService& popupFactory) {
    // Kept as a plain pointer that owns nothing, so the service must outlive this view. The same
    // goes for the popup factory.
    _analyticsService = &analytics;
    _lobbyService = lobbyService;
    _popupFactory = &popupFactory;
    LobbyMainView->Init(cityService, currencyService, supplyService, appConfig, popupFactory, analytics);
    for (const auto& widget : {MoneyWidget, EnergyWidget, FameWidget}) widget->Init(currencyService);
    LobbyBottomView->Init(supplyService);
    MoneyWidget->Button->PointerDown.Add(this, &LobbyView::OnMoneyPressed);
    EnergyWidget->Button->PointerDown.Add(this, [this] { _popupFactory->ShowPopup<BuyEnergyPopup>(); });
    LobbyBottomView->OnBtnMenuSwitched.Add(this, &LobbyView::OnBtnMenuSwitched);
}

void LobbyView::Show(bool instantly) {
    ShowTopView(instantly);
    LobbyBottomView->Show();
    LobbyMainView->UiView->Show(instantly);
    // A round may have changed the energy or the unlocked cities since the page was last drawn.
    Refresh();
}

void LobbyView::Hide(bool instantly) {
    LobbyTopView->Hide(instantly);
    LobbyBottomView->Hide();
    LobbyMainView->UiView->Hide(instantly);
}

void LobbyView::Refresh() {
    LobbyMainView->Refresh();
}

void LobbyView::ShowForTutorial() {
    LobbyMainView->ShowForTutorial();
    // Of the counters, only money has its button locked here. SetNormalState unlocks it again.
    MoneyWidget->Button->SetInteractable(false);
}

void LobbyView::SetNormalState() {
    LobbyMainView->SetNormalState();
    MoneyWidget->Button->SetInteractable(true);
}

void LobbyView::DisablePlayButton() {
    LobbyMainView->DisablePlayButton();
}

void LobbyView::ShowMetalKey() {
    LobbyMainView->ShowMetalKey();
}

void LobbyView::Start() {
    Application::Display().TargetFrameRate = 60;
    OptionsButton->PointerDown.Add(_lobbyService.Get(), &LobbyService::ShowOptionsPopup);
    // Covers the first appearance, which does not go through LobbyService::ShowView. That method
    // sends the event for later ones.
    EventDispatcher::Dispatch(LobbyShownEvent{});
    _analyticsService->TrackMainSceneVisible();
}

void LobbyView::ShowTopView(bool instantly) {
    // A counter that was away heard nothing meanwhile, and would count on from a value that the player has seen passed.
    for (const auto& widget : {MoneyWidget, EnergyWidget, FameWidget}) {
        // Has to be set before the bar is shown. A counter that is already active keeps its
        // animation.
        if (!widget->GetNode().ActiveInScene()) widget->NoAnimationWhenEnabled = true;
    }
    LobbyTopView->Show(instantly);
}

void LobbyView::OnMoneyPressed() {
    // With the tab bar in view, the shop is a tab to switch to. When only the top bar is up, as
    // over an ended round, there is no tab to go to and the shop opens as a popup.
    if (MenuBottomView->IsVisible()) return LobbyBottomView->SwitchMenuTab(MenuSwitcherView::SHOP_TAB);
    _popupFactory->ShowPopup<ShopPopup>();
}

void LobbyView::OnBtnMenuSwitched(int page) {
    if (page == MenuSwitcherView::SUPPLY_TAB) {
        SupplyPage->ShowSupplyView();
        return LobbyTopView->Hide();
    }
    SupplyPage->HideSupplyView();
    // Set for all three without a check, and before the bar returns, so that the counters come
    // back with their present values.
    for (const auto& widget : {MoneyWidget, EnergyWidget, FameWidget}) widget->NoAnimationWhenEnabled = true;
    LobbyTopView->Show();
}

}  // namespace App
