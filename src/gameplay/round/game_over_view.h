#pragma once

#include <string_view>

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "services/ads/ad_service.h"

namespace App {

class IPopupFactoryService;

/// Shown when a round stops short of its target. The player goes on for an advertisement, or finishes the building
/// with the floors that are complete. Its node carries a `UIView`.
class GameOverView : public Component {
public:
    Handle<Text> NoteText;
    Handle<UIButton> FinishButton;
    Handle<UIButton> AdsButton;
    Handle<Text> AdsButtonText;

    void Init(IPopupFactoryService& popupFactory, IAdService& adService);
    void Show();
    void Hide();

protected:
    GameOverView(std::string_view rewardPrice, std::string_view noteTerm)
        : _rewardPrice(rewardPrice), _noteTerm(noteTerm) {}

private:
    void OnFinishButtonPressed();
    void OnAdsButtonPressed();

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
