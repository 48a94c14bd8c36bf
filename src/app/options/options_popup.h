#pragma once

#include "app/popups/popup.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "framework/container/declarations.h"
#include "gameplay/game_types.h"

namespace App {

class BuildingLogicService;
class GameService;
class IPopupFactoryService;
class SkillService;
class SkillView;

/// The settings. In a round, which it pauses, it also lists the staff and offers the way back to the lobby.
class OptionsPopup : public PopupOf<class OptionsPopupView> {
public:
    using Inject = Dependencies<GameService, IPopupFactoryService, SkillService, BuildingLogicService>;
    OptionsPopup(GameService& gameService, IPopupFactoryService& popupFactory, SkillService& skillService,
                 BuildingLogicService& buildingLogicService);

    /// What an options button does: opens the popup, or closes it if it is open.
    static void Toggle(IPopupFactoryService& popupFactory);

    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void Hide() override;

    bool GameIsVisible() const;

    /// Despite its name, true while the round goes on.
    bool GameIsFinished() const;

    void ShowLanguagePopup();
    void ShowExitGameView();

    /// Not under the language popup, which takes the back key first.
    bool CheckCanBeClosed() const;

    int GetStarCount(SkillType skillType) const;
    int GetParam(SkillType skillType, int starCount) const;

private:
    void RefreshLocale();

    BuildingLogicService& _buildingLogicService;
    GameService& _gameService;
    IPopupFactoryService& _popupFactory;
    SkillService& _skillService;
};

class OptionsPopupView : public PopupViewOf<OptionsPopup, HideOnBackPressedPopupView> {
public:
    struct LocaleSprite {
        std::string Locale;
        Sprite Flag;
    };

    /// Each has a `ProgressBar` on its node that moves the knob.
    Handle<UIToggle> SoundToggle;
    Handle<UIToggle> MusicToggle;
    Handle<UIToggle> VibroToggle;
    Handle<Text> UserIdText;
    Handle<Text> AppVersionText;
    Handle<UIButton> PolicyButton;
    Handle<UIButton> TermsButton;
    Handle<UIButton> CloseButton;
    Handle<UIButton> BackButton;
    Handle<UIButton> LobbyButton;
    Handle<UIButton> ContinueButton;
    Handle<UIButton> LanguageButton;
    Handle<Text> LocaleText;
    Handle<Image> LocaleFlag;
    std::vector<LocaleSprite> LocaleSprites;
    Handle<Node> Tab;
    Handle<UIView> OptionsView;
    Handle<UIView> StaffView;
    Handle<UIToggle> OptionsToggle;
    Handle<UIToggle> StaffToggle;
    std::vector<Handle<SkillView>> SkillViews;

    void OnButtonClosePressed() override;

    /// The current language's, unless another is given.
    void RefreshLocale(std::string locale = {}) const;

private:
    void Start() override;
    void InitSwitches();
    void InitButtons();
    void InitTabs();
    void InitSkillViews() const;
    void OnLobbyButtonPressed();
};

}  // namespace App
