#pragma once

#include "app/economy/currency_ui.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"

namespace App {

class AnalyticsService;
class AppConfig;
class CityService;
class IPopupFactoryService;
class LobbyService;
class MainView;
class MenuSwitcherView;
class SupplyService;
class SupplyView;

/// The screen between rounds: a top bar of currencies, three pages and the tab bar.
class LobbyView : public Component, public IRegistrable {
public:
    Handle<UIButton> OptionsButton;
    Handle<UIView> LobbyTopView;
    Handle<UIView> MenuBottomView;
    Handle<MenuSwitcherView> LobbyBottomView;
    Handle<SupplyView> SupplyPage;
    Handle<MainView> LobbyMainView;
    Handle<CurrencyUi> MoneyWidget;
    Handle<CurrencyUi> EnergyWidget;
    Handle<CurrencyUi> FameWidget;

    void Init(AnalyticsService& analytics, LobbyService& lobbyService, CurrencyService& currencyService,
              CityService& cityService, SupplyService& supplyService, AppConfig& appConfig,
              IPopupFactoryService& popupFactory);

    bool IsVisible() const { return LobbyTopView->IsVisible() || LobbyTopView->IsShowing(); }
    void Show(bool instantly);
    void Hide(bool instantly);
    /// Also over a round that has ended, whose own counters have shown the values that these take up.
    void ShowTopView(bool instantly);
    void Refresh();

    // For the tutorial.
    void ShowForTutorial();
    void SetNormalState();
    void DisablePlayButton();
    void ShowMetalKey();

private:
    void Start() override;
    void OnMoneyPressed();
    void OnBtnMenuSwitched(int page);

    AnalyticsService* _analyticsService = nullptr;
    Handle<LobbyService> _lobbyService;
    IPopupFactoryService* _popupFactory = nullptr;
};

}  // namespace App
