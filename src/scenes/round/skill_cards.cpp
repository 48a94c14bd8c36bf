/*
 * Shows skills in two forms, a card to choose in the level-up popup and a line for a list, and
 * supplies the pictures for them. Both forms start from a blank widget and build their content
 * inside the callback that receives its `SkillView`, because the stars and the description are
 * bound to that very view.
 */
#include "scenes/round/skill_cards.h"

#include "app/startup/audio_controller.h"
#include "base/format.h"
#include "base/text.h"
#include "gameplay/skills/level_up_popup.h"
#include "gameplay/skills/skill_service.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

Widget Stars(SkillView& view, float size) {
    // The full star is a child of the empty one, so it can be shown or hidden while the empty one
    // stays.
    const Widget star = Icon("icons/star_empty", size).Holding({Icon("icons/star", size)}).Into(view.Stars);
    // With a top level of 5 this makes four plain stars. The top star follows as the last entry
    // and starts hidden.
    std::vector<Widget> stars(SkillService::MAX_SKILL_LEVEL - 1, star);
    const Widget topStar = Amount("icons/star", Label("SKILL_TOP_LEVEL", size * 0.7f, Theme::Brick), size);
    stars.push_back(topStar.Inactive().Into(view.Stars));
    return Row(std::move(stars)).Gap(2);
}

// `card` is captured by reference, so it must live until the widget is applied. It is an element
// of the popup view's `Cards`, and `BuildLevelUpPopup` applies the dialog before it returns.
Widget SkillCard(LevelUpPopupView::SkillCard& card) {
    return Widget().Width(388).With<SkillView>([&card](SkillView& view) {
        card.View = view;
        CardButton(Column({
                              Pile({Art().Size(256).Into(card.Picture)}),
                              Label({}, 50, Theme::Night).Named("Name").Into(card.Title),
                              Stars(view, 56),
                              Note({}, 36, Theme::Raised).Height(150).Into(view.DescriptionText),
                          })
                       .Gap(12)
                       .Across(Align::Fill))
            .Into(card.Button)
            .ApplyTo(view.GetNode());
    });
}

}  // namespace

SkillInfoDatabase SkillPictures() {
    SkillInfoDatabase pictures;
    // A new skill type needs a picture under its name in lower case.
    for (const SkillType type : SKILL_TYPES) pictures.Skills.push_back({type, "skills/" + ToLower(NameOf(type))});
    return pictures;
}

Widget SkillLine(SkillType type) {
    return Widget().Named(SkillTerm(type)).With<SkillView>([type](SkillView& view) {
        // The type is fixed here, whereas `SkillCard` leaves it unset, as its skill changes with
        // the offer.
        view.Type = type;
        const Widget words = Column({
            Row({LeftAligned(Label(SkillTerm(type), 38, Theme::Night)).Grow(), Stars(view, 40)}),
            LeftAligned(Note({}, 30, Theme::Raised)).Named("Description").Into(view.DescriptionText),
        });
        Backed(Row({Icon(SkillPictures().SpriteOf(type), 112), words.Across(Align::Fill).Grow()}), Theme::Cream, 28)
            .Gap(20)
            .Pad({14, 8, 24, 8})
            .ApplyTo(view.GetNode());
    });
}

void BuildLevelUpPopup(Node& root, LevelUpPopupView& view) {
    view.Skills = SkillPictures();
    const Widget dialog = Dialog(Column({
        Title("POPUP_LEVEL_UP_TITLE", Theme::Amber),
        Note("POPUP_LEVEL_UP_NOTE"),
        Row({SkillCard(view.Cards[0]).Named("Card1"), SkillCard(view.Cards[1]).Named("Card2")}).Gap(32),
    }));
    Sounding(dialog, AudioController::PlayBoosterAdded).ApplyTo(root);
    // The rays can be moved only once the dialog's nodes are in the root. At index 1 they lie over
    // the first child and behind the rest.
    root.Add(Rays(1500)).SetSiblingIndex(1);
}

}  // namespace App
