/*
 * Runs the settings popup, both in the lobby and over a round. OptionsPopup talks to the services
 * and brackets its time on screen with a pause event in Init and its counterpart in Hide. The
 * view's Start fills in the switches, texts, buttons and tabs, asking the popup whether a round is
 * in view. A language change reaches the view through RefreshLocale while the popup is open.
 */
#include "app/options/options_popup.h"

#include "app/options/language_popup.h"
#include "app/options/web_pages.h"
#include "app/player/prefs.h"
#include "app/popups/popup_factory_service.h"
#include "app/startup/audio_controller.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/dravo_context.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/locale/localization.h"
#include "framework/events/event_dispatcher.h"
#include "framework/util/ui_button_util.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/game_events.h"
#include "gameplay/round/game_service.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/skills/skill_view.h"
#include "platform/device/app_info.h"
#include "platform/storage/preferences.h"

namespace App {
namespace {

void InitSwitch(UIToggle& toggle, bool on, const Callback<bool>& onChanged) {
    // The state is set before the listener is added, so opening the popup does not write the
    // setting back.
    toggle.SetIsOn(on);
    // The knob is optional. The bool becomes 0 or 1, which puts the knob at one end without a
    // slide.
    if (auto* position = toggle.GetNode().GetComponent<ProgressBar>()) position->InstantSetValue(on);
    toggle.Changed.Add(onChanged);
}

void OnVibroToggle(bool value) {
    // Remembered, though nothing here can vibrate.
    Preferences::SetInt(Prefs::VIBRO_ENABLED, value);
}

}  // namespace

OptionsPopup::OptionsPopup(GameService& gameService, IPopupFactoryService& popupFactory, SkillService& skillService,
                           BuildingLogicService& buildingLogicService)
    : _buildingLogicService(buildingLogicService),
      _gameService(gameService),
      _popupFactory(popupFactory),
      _skillService(skillService) {}

void OptionsPopup::Toggle(IPopupFactoryService& popupFactory) {
    // Read before ShowPopup, since afterwards the popup would count as visible in either case.
    // ShowPopup also supplies the popup to hide.
    const bool wasOpen = popupFactory.IsPopupVisible<OptionsPopup>();
    const auto popup = popupFactory.ShowPopup<OptionsPopup>();
    if (wasOpen) popup->Hide();
}

void OptionsPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    // The language popup can change the language while this one is open. Hide removes the listener
    // again.
    Localization::Changed.Add(this, &OptionsPopup::RefreshLocale);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
}

void OptionsPopup::Hide() {
    BasePopup::Hide();
    Localization::Changed.Remove(this, &OptionsPopup::RefreshLocale);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

bool OptionsPopup::GameIsVisible() const {
    return _gameService.IsVisible();
}

bool OptionsPopup::GameIsFinished() const {
    return !_buildingLogicService.IsGameFinished();
}

void OptionsPopup::ShowLanguagePopup() {
    _popupFactory.ShowPopup<LanguagePopup>();
}

void OptionsPopup::ShowExitGameView() {
    // Leaving is a way of finishing the round, told apart by its cause.
    _buildingLogicService.FinishGame(GameOverCause::GAME_EXIT);
}

bool OptionsPopup::CheckCanBeClosed() const {
    return !_popupFactory.IsPopupVisible<LanguagePopup>();
}

int OptionsPopup::GetStarCount(SkillType skillType) const {
    return _skillService.SkillLevel(skillType);
}

int OptionsPopup::GetParam(SkillType skillType, int starCount) const {
    const auto* row = _skillService.GetSkillLevelInfo(skillType, starCount);
    // A level without a row in the table yields 0.
    return row ? row->param : 0;
}

void OptionsPopup::RefreshLocale() {
    if (const auto* view = GetView()) view->RefreshLocale();
}

void OptionsPopupView::OnButtonClosePressed() {
    if (GetService().CheckCanBeClosed()) HideOnBackPressedPopupView::OnButtonClosePressed();
}

void OptionsPopupView::RefreshLocale(std::string locale) const {
    // The parameter is taken by value so that an empty one can be replaced here.
    if (locale.empty()) locale = Localization::Current().Code;
    // For "de" the term is POPUP_LANGUAGE_DE. The flag below is found regardless of case, and a
    // language without one gets an empty sprite.
    LocaleText->SetTerm("POPUP_LANGUAGE_" + ToUpper(locale));
    const auto match =
        std::ranges::find_if(LocaleSprites, [&](const auto& entry) { return EqualsIgnoreCase(entry.Locale, locale); });
    LocaleFlag->SetSprite(match == LocaleSprites.end() ? Sprite() : match->Flag);
}

void OptionsPopupView::Start() {
    InitSwitches();
    if (auto* context = Dravo::DravoContext::GetInstance({}, false)) {
        const int id = context->Auth().UserID();
        // An id of 0 shows as blank text rather than as "ID: 0".
        UserIdText->SetText(id != 0 ? Format("ID: {0}", id) : "");
    }
    AppVersionText->SetText(std::string(AppInfo::VERSION));
    InitButtons();
    InitTabs();
    RefreshLocale();
}

void OptionsPopupView::InitSwitches() {
    InitSwitch(*SoundToggle, AudioController::IsSoundEnabled(), &AudioController::SetSoundEnabled);
    InitSwitch(*MusicToggle, AudioController::IsMusicEnabled(), &AudioController::SetMusicEnabled);
    InitSwitch(*VibroToggle, Preferences::GetInt(Prefs::VIBRO_ENABLED) == 1, &OnVibroToggle);
}

void OptionsPopupView::InitButtons() {
    PolicyButton->PointerDown.Add(&OpenPrivacyPolicy);
    TermsButton->PointerDown.Add(&OpenTermsOfUse);
    LobbyButton->PointerDown.Add(this, &OptionsPopupView::OnLobbyButtonPressed);
    LanguageButton->PointerDown.Add(&GetService(), &OptionsPopup::ShowLanguagePopup);
    for (const auto& button : {CloseButton, BackButton, ContinueButton}) {
        UIButtonUtil::AddOnPointerDownHandler(button, {this, &OptionsPopupView::HidePopup});
    }
}

void OptionsPopupView::InitTabs() {
    // A round opens on the staff page with the tab bar; the lobby shows the options page alone.
    const bool inRound = GetService().GameIsVisible();
    (inRound ? OptionsView : StaffView)->Hide(true);
    (inRound ? StaffView : OptionsView)->Show(true);
    if (inRound) {
        InitSkillViews();
        // Turned on before the listeners below are added, as the staff page has already been
        // shown.
        StaffToggle->SetIsOn(true);
        for (const auto& [toggle, tab] : {std::pair{OptionsToggle, OptionsView}, {StaffToggle, StaffView}}) {
            // The handle is copied into the callback because the loop's temporary pairs are gone
            // by the time a toggle changes.
            toggle->Changed.Add(this, [tab = tab](bool on) { on ? tab->Show() : tab->Hide(); });
        }
    }
    Tab->SetActive(inRound);
    ContinueButton->GetNode().SetActive(inRound);
    // Offered while the round goes on, since pressing it is what finishes the round.
    LobbyButton->GetNode().SetActive(inRound && GetService().GameIsFinished());
    BackButton->GetNode().SetActive(!inRound);
}

void OptionsPopupView::InitSkillViews() const {
    for (const auto& card : SkillViews) {
        const int level = GetService().GetStarCount(card->Type);
        const std::string term = SkillTerm(card->Type) + "_DESCRIPTION";
        // Level 0 means the skill is still locked. From level 1 on, the description is filled with
        // that level's parameter.
        level > 0 ? card->DescriptionText->SetTerm(term, GetService().GetParam(card->Type, level))
                  : card->DescriptionText->SetTerm("Locked");
        card->UnlockStars(level);
    }
}

void OptionsPopupView::OnLobbyButtonPressed() {
    // The round is finished first; hiding the popup then sends the event that ends the pause,
    // which the last step sets again.
    GetService().ShowExitGameView();
    HidePopup();
    // Hiding has ended the pause, but the round must stand still behind the exit screen.
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
}

}  // namespace App
