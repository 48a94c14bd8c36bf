#pragma once

#include <optional>

#include "app/economy/countdown.h"
#include "app/economy/currency.h"
#include "engine/scene/template.h"
#include "engine/tween/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"

namespace App {

class AnalyticsService;
class AppConfig;
class CityService;
class IPopupFactoryService;
class MenuSwitcherView;
class SupplyService;

/// The lobby's home page: the choice of city, the play button, and the keys that wait to be collected.
class MainView : public Component, public IRegistrable {
public:
    static constexpr int CITY_COUNT = 2;
    static constexpr float KEY_ANIM_DURATION = 0.85f;
    static constexpr float KEY_SCALE_COEF = 3;

    struct KeyCard {
        Handle<UIButton> Button;
        /// One shows while the key can be collected, the other with its text while it cannot.
        Handle<Node> IconClaim;
        Handle<Node> IconWaiting;
        Handle<Text> WaitingText;
        Template<Image> FlyingKey;

        void SetReady(bool ready) const;
    };

    Handle<UIView> UiView;
    Handle<Node> KeyPanel;
    KeyCard MetalKey;
    KeyCard GoldKey;

    Handle<Text> CityName;
    Handle<Image> CityImage;
    std::vector<Sprite> CitySprites;
    Handle<UIButton> PrevButton;
    Handle<UIButton> NextButton;
    Handle<UIButton> PlayButton;
    Handle<UIButton> BuyEnergyButton;
    Handle<Text> PlayButtonText;
    Handle<Text> BuyEnergyButtonText;
    /// Disabled until the city is unlocked; its animation then opens the lock and takes it away.
    Handle<Animator> LockObject;
    Handle<Text> LockText;
    Handle<MenuSwitcherView> MenuSwitcher;

    void Init(CityService& cityService, CurrencyService& currencyService, SupplyService& supplyService,
              AppConfig& appConfig, IPopupFactoryService& popupFactory, AnalyticsService& analyticsService);

    /// Does nothing until the tables are loaded.
    void Refresh();

    void AddGoldKeyReceive(int goldKeyCount);
    void UnlockNewCity();

    // For the tutorial.
    void ShowForTutorial();
    void SetNormalState();
    void DisablePlayButton() { PlayButton->SetInteractable(false); }
    void ShowMetalKey();
    Node& GetPlayButtonRect() const { return PlayButton->GetNode(); }
    Node& GetMetalKeyRect() const { return MetalKey.Button->GetNode(); }

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayButtonPressed();
    void OnEnergyBuyButtonPressed();
    void OnPrevButtonPressed();
    void OnNextButtonPressed();
    void OnCurrencyValueChanged(CurrencyType type, int value, std::optional<Vec2> position);
    void SetCity(int cityNumber);
    void SetButtonState();
    void ShowPlayOrBuyButton();

    // In main_view_keys.cpp.
    void UpdateKeyView();
    void UpdateGoldButton();
    void UpdateMetalButton();
    bool CheckIfFreeAvailable() const;
    void ShowMetalTimeLeft(std::chrono::seconds left);
    void OnKeyButtonPressed(bool isGold);
    void AnimateKeyReceive(bool isGold);
    void ReceiveKey(bool isGold);

    int _visibleCity = 1;
    Countdown _timerRoutine;
    CityService* _cityService = nullptr;
    Handle<CurrencyService> _currencyService;
    SupplyService* _supplyService = nullptr;
    AppConfig* _appConfig = nullptr;
    IPopupFactoryService* _popupFactory = nullptr;
    AnalyticsService* _analyticsService = nullptr;
};

}  // namespace App
