#pragma once

#include <array>

#include "app/economy/countdown.h"
#include "app/economy/currency_ui.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"

namespace App {

class AppConfig;
class BoosterService;
class BoosterView;
class IPopupFactoryService;
class MenuSwitcherView;
class SupplyService;

/// The lobby's depot page: a metal and a gold box, each to be opened with a key or money, the metal one now and then
/// for an advertisement. It does nothing until its `Init`.
class SupplyView : public Component, public IRegistrable {
public:
    struct Offer {
        /// Says what the box holds.
        Handle<UIView> Bubble;
        Handle<UIButton> InfoButton;
        Handle<UIButton> MoneyButton;
        Handle<UIButton> KeyButton;
        Handle<Text> KeyText;
        Handle<Text> MoneyText;
    };

    struct BoosterCounter {
        /// Its node also carries the `CurrencyWidget` into which the icon flies.
        Handle<BoosterView> View;
        Template<Image> FlyingIcon;
    };

    Offer Metal;
    Offer Gold;
    Handle<UIButton> FreeButton;
    Handle<Node> TimerButtonObject;
    Handle<Text> TimerText;
    /// By `BoosterType`.
    std::array<BoosterCounter, 3> Boosters;
    Handle<UIView> SupplyTop;
    Handle<CurrencyUi> MoneyWidget;
    Handle<MenuSwitcherView> MenuSwitcher;

    void Init(SupplyService& supplyService, CurrencyService& currencyService, BoosterService& boosterService,
              AppConfig& appConfig, IAdService& adService, IPopupFactoryService& popupFactory);

    /// The depot's own top bar.
    void ShowSupplyView();
    void HideSupplyView();

    void AnimateBoostersIncrease(int blockCount, int rotationCount, int deleteCount);

    Node& GetMetalKeyButtonRect() const { return Metal.KeyButton->GetNode(); }
    void SetNormalState() { SetSpendingEnabled(true); }
    void ShowForTutorial() { SetSpendingEnabled(false); }

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAppConfigInitialized();

    void UpdateKeyView();
    void UpdateMetalButtons();
    void UpdateBoosterView();
    bool CheckIfFreeAvailable() const;
    void StartTimer();
    void ShowTimeLeft(std::chrono::seconds left);
    void OnTimerEnded();

    void OnInfoButtonPressed(bool isGoldBox);
    void HideBubbles();
    void OnBtnMenuSwitched(int page);
    void OnMoneyButtonPressed(bool isGold);
    void OnKeyButtonPressed(bool isGold);
    void OnFreeButtonPressed();
    void OnFreeBoxEarned();
    void OpenShop();
    void SetSpendingEnabled(bool enabled);

    Countdown _timerRoutine;
    Handle<SupplyService> _supplyService;
    CurrencyService* _currencyService = nullptr;
    Handle<BoosterService> _boosterService;
    AppConfig* _appConfig = nullptr;
    IAdService* _adService = nullptr;
    IPopupFactoryService* _popupFactory = nullptr;
};

}  // namespace App
