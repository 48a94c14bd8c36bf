#pragma once

#include <string_view>

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "gameplay/game_events.h"
#include "services/ads/ad_service.h"

namespace App {

class IPopupFactoryService;

/// Shown when a round stops short of its target. The player goes on for an advertisement, or finishes the building
/// with the floors that are complete. Its node carries a `UIView`.
///
/// The board, the boosters and the stock's figures stay in view beside it, since a booster may still make room or
/// finish a floor. It steps aside while the rotation or the delete booster waits for a figure to be tapped, and while
/// the panel that sells boosters is open over it.
class GameOverView : public Component {
public:
    Handle<Text> NoteText;
    Handle<UIButton> FinishButton;
    Handle<UIButton> AdsButton;
    Handle<Text> AdsButtonText;

    /// When the round puts the screen up, and not when it comes back after stepping aside.
    Signal<> Raised;

    void Init(IPopupFactoryService& popupFactory, IAdService& adService);
    void Show();
    void Hide();

    /// Put up by the round, whether or not it has stepped aside.
    bool IsUp() const { return _isUp; }

    /// Steps aside for the panel that sells boosters, and back.
    void MakeWayForPanel(bool makeWay);

protected:
    GameOverView(std::string_view rewardPrice, std::string_view noteTerm)
        : _rewardPrice(rewardPrice), _noteTerm(noteTerm) {}

    void Awake() override;

private:
    void OnFinishButtonPressed();
    void OnAdsButtonPressed();
    void OnBoosterUsed(const BoosterUsedEvent& event);
    void OnBoosterEffectEnded(const BoosterEffectEndedEvent& event);
    void Place();

    bool _isUp = false;
    bool _awaitsFigure = false;
    bool _panelIsOpen = false;
    std::string _rewardPrice;
    std::string _noteTerm;
    IAdService* _adService = nullptr;
    IPopupFactoryService* _popupFactory = nullptr;
};

class TimeOutView : public GameOverView {
public:
    TimeOutView() : GameOverView(AdService::EXTRA_TIME_REWARD, "POPUP_TIME_OUT_NOTE") {}

    void Init(IPopupFactoryService& popupFactory, IAdService& adService, AppConfig& appConfig);

private:
    /// The text is made at each show, as the language may have changed.
    void OnEnable() override;

    Handle<AppConfig> _appConfig;
};

class SpaceOutView : public GameOverView {
public:
    SpaceOutView() : GameOverView(AdService::COMPLETE_BUILDING_REWARD, "POPUP_SPACE_OUT_NOTE") {}
};

class GameExitView : public GameOverView {
public:
    GameExitView() : GameOverView(AdService::COMPLETE_BUILDING_REWARD, "POPUP_EXIT_GAME_NOTE") {}
};

}  // namespace App
