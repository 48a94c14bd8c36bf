/*
 * Builds the options popup, with its staff and settings tabs, and the language picker.
 * OptionsPopups hands out both builders as templates; each one gets a root node and a view,
 * composes a dialog, and fills the view's handles as the dialog is applied to the root. One list
 * of language codes feeds both popups: the flags held by the options view and the lines of the
 * picker. The only behaviour set up here is the switch's animation, which runs from the toggle
 * through a progress bar to the colours and the knob.
 */
#include "app/options/language_popup.h"
#include "app/options/options_popup.h"
#include "app/popups/popup_factory_service.h"
#include "base/text.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/round/game_service.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/skills/skill_view.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_scene.h"
#include "scenes/round/skill_cards.h"

namespace App {
namespace {

// A code serves as the line's name, the item's value, the flag's file name and the end of a text
// term. For "chs" these include flags/chs and POPUP_LANGUAGE_CHS, so a new code needs both a
// picture and a term.
constexpr std::array LANGUAGE_CODES{"ru", "en", "de", "fr", "es", "it", "pt", "chs", "cht"};

Sprite FlagOf(const std::string& code) {
    return "flags/" + code;
}

/// A track and a knob, whose place and colour follow the toggle's own progress bar.
void BuildSwitch(UIToggle& toggle) {
    Node& node = toggle.GetNode();
    Handle<Panel> track;
    Handle<Node> knob;
    // Fills track and knob. The lambda below copies both handles, so this has to come first.
    node.Add(
        Plate(Theme::Night, ROUND).Size(140, 76).Into(track).Holding({Plate(Theme::Cream, ROUND).Size(60).Into(knob)}));
    auto& position = node.AddComponent<ProgressBar>();
    position.Seconds = 0.15f;
    // At 0 the knob sits 32 left of the middle on the dark track, at 1 it sits 32 to the right on
    // green. Its half width of 30 then ends at 62 of the track's 70, leaving the same gap of 8 as
    // above and below it.
    position.ValueChanged.Add([track, knob](float on) {
        track->SetColor(Lerp(Theme::Night, Theme::Green, on));
        knob->SetOffset({Lerp(-32.0f, 32.0f, on), 0});
    });
    // The bar is captured by reference, so the subscription must not outlive it; both sit on the
    // toggle's own node. The bool becomes a target of 0 or 1.
    toggle.Changed.Add(&position, [&position](bool on) { position.SetValue(on); });
}

// The label grows, so whatever a caller adds to the row afterwards ends up at the right edge.
Widget Setting(Sprite glyph, const char* term) {
    return Backed(Row({Icon(std::move(glyph), 64).Tint(Theme::Amber), LeftAligned(Label(term)).Grow()}), Theme::Raised,
                  32)
        .Pad(28, 0)
        .Gap(24)
        .Height(120)
        .Named(term);
}

Widget Switch(Sprite glyph, const char* term, Handle<UIToggle>& field) {
    return Setting(std::move(glyph), term).With<UIToggle>(BuildSwitch).Into(field);
}

Widget Settings(OptionsPopupView& view) {
    const Widget language = Setting("glyphs/language", "POPUP_OPTIONS_LANGUAGE")
                                .Holding({
                                    Label({}, 38, Theme::Mist).Named("Locale").Into(view.LocaleText),
                                    Art().Size(90, 60).Into(view.LocaleFlag),
                                });
    // In the last row the Spring takes the free width, which keeps the user's id at the left and
    // the version at the right.
    return Column({
                      Switch("glyphs/sound", "POPUP_OPTIONS_SOUND", view.SoundToggle),
                      Switch("glyphs/music", "POPUP_OPTIONS_MUSIC", view.MusicToggle),
                      Switch("glyphs/vibration", "POPUP_OPTIONS_VIBRATION", view.VibroToggle),
                      Pressable(language).Into(view.LanguageButton),
                      Button("BTN_PRIVACY", Theme::Quiet.Small()).Into(view.PolicyButton),
                      Button("BTN_TERMS", Theme::Quiet.Small()).Into(view.TermsButton),
                      Row({
                          Label({}, Theme::CaptionSize, Theme::Mist).Named("UserId").Into(view.UserIdText),
                          Spring(),
                          Label({}, Theme::CaptionSize, Theme::Mist).Into(view.AppVersionText),
                      }),
                  })
        .Gap(22)
        .Across(Align::Fill);
}

Widget Staff(OptionsPopupView& view) {
    std::vector<Widget> cards;
    // All lines go into the one SkillViews field, in the order of SKILL_TYPES.
    for (const SkillType type : SKILL_TYPES) cards.push_back(SkillLine(type).Grow().Into(view.SkillViews));
    return Column(std::move(cards)).Gap(12).Across(Align::Fill);
}

Widget TabButton(const char* term) {
    return Row({Label(term, 42)}).Pad(24, 0).Height(92).Grow().Named(term).With<UIToggle>([](UIToggle& tab) {
        // Index 0 puts the plate behind the label, which it would otherwise cover.
        tab.GetNode().Add(Plate(Theme::Teal, 28).Stretch().Into(tab.OnLook)).SetSiblingIndex(0);
    });
}

void BuildOptions(Node& root, OptionsPopupView& view) {
    for (const char* code : LANGUAGE_CODES) view.LocaleSprites.push_back({code, FlagOf(code)});
    const Widget tabs = Row({
        TabButton("POPUP_OPTIONS_STAFF").Into(view.StaffToggle),
        TabButton("POPUP_OPTIONS_SETTINGS").Into(view.OptionsToggle),
    });
    // Both panes fill the same group of fixed height, so the dialog keeps its size whichever tab
    // is open.
    Dialog(Column({
               Title("POPUP_OPTIONS_TITLE"),
               Backed(tabs, Theme::Raised, 36).Pad(8).With<ToggleGroup>().Into(view.Tab),
               Group({
                         Sliding(Settings(view)).Stretch().Into(view.OptionsView),
                         Sliding(Staff(view)).Stretch().Into(view.StaffView),
                     })
                   .Height(860),
               Row({
                       Button("BTN_LOBBY", Theme::Danger).Grow().Into(view.LobbyButton),
                       Button("BTN_CONTINUE", Theme::Confirm).Grow().Into(view.ContinueButton),
                       Button("BTN_BACK").Grow().Into(view.BackButton),
                   })
                   .Gap(24),
           }),
           CloseCross().Into(view.CloseButton))
        .ApplyTo(root);
}

// The lambda must own its copy of the code: callers pass a temporary string made from a char
// pointer, and the lambda runs later, when the line is built.
Widget LanguageLine(const std::string& code) {
    return Backed(Row({}), Theme::Raised, 32)
        .Pad(28, 0)
        .Gap(28)
        .Height(112)
        .Named(code)
        .With<LanguagePopupItem>([code](LanguagePopupItem& item) {
            item.Code = code;
            item.SelectedTextColor = Theme::Amber;
            // The row starts empty because its children need handles that belong to the item,
            // which exists only now. Applying a nameless widget to the item's own node puts the
            // toggle and the children there instead of on a new child.
            Widget()
                .With<UIToggle>()
                .Into(item.Toggle)
                .Holding({
                    Art(FlagOf(code)).Size(102, 68),
                    LeftAligned(Label("POPUP_LANGUAGE_" + ToUpper(code))).Grow().Into(item.Textfield),
                    Icon("glyphs/check", 60).Tint(Theme::Green).Into(item.Check),
                })
                .ApplyTo(item.GetNode());
        });
}

void BuildLanguages(Node& root, LanguagePopupView& view) {
    std::vector<Widget> lines;
    for (const char* code : LANGUAGE_CODES) lines.push_back(LanguageLine(code).Into(view.Items));
    // The toggle group sits on the column that holds all the lines, so their toggles have one
    // group above them.
    Dialog(Column({Title("POPUP_OPTIONS_LANGUAGE"), Column(lines).Gap(14).Across(Align::Fill).With<ToggleGroup>()}),
           CloseCross().Into(view.CloseButton))
        .ApplyTo(root);
}

}  // namespace

std::vector<PopupTemplate> OptionsPopups() {
    return {BuildOptions, BuildLanguages};
}

}  // namespace App
