/*
 * Makes the cards of the random events, the table that assigns them to cases, and the popup with
 * three places for them. The card builders differ in picture, words and strip, and leave the
 * layout to `BuildCard`. What changes during play is reached through handles on the card or the
 * popup view, which `Into` binds while the widgets are put together. `RandomEvents` stores
 * templates, not cards, so a card comes into being only when its template is called with a root.
 */
#include "app/startup/audio_controller.h"
#include "base/format.h"
#include "base/text.h"
#include "gameplay/events/event_popup.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"
#include "scenes/round/skill_cards.h"

namespace App {
namespace {

constexpr float PICTURE = 120;

/// A picture, what it means, and a strip with the price or the gain. It fills the card within the card's padding, and
/// the caption takes what the picture and the strip leave: two lines and room round them, so that a caption that
/// wraps stays clear of the strip.
void BuildCard(Node& root, EventCard& card, Widget picture, Widget caption, Widget tag, Color color) {
    // In a card 360 high, the picture's row takes 128, the strip 72 and the two gaps 12. That
    // leaves the caption 148, less the card's padding.
    Column({
               Pile({picture}).Height(PICTURE + 8),
               caption.Grow(),
               Backed(Row({tag}), color, 22).Pad(10, 0).Height(72),
           })
        .Gap(6)
        .Across(Align::Fill)
        // A template's root keeps the size that it is given, where the card's face lays out what follows its content.
        .Do([](Node& node) { node.EditHints().FitWidth = node.EditHints().FitHeight = true; })
        .Holding({LockCover().Into(card.Disabled)})
        .ApplyTo(root);
}

Widget Caption(std::string term = {}) {
    return Note(std::move(term), 32, Theme::Night).With<Text>([](Text& text) {
        text.EditStyle().Weight = FontWeight::Bold;
    });
}

// The label starts empty and is bound to `ParamText`, through which the number is written. A card
// built without this widget has that handle unset.
Widget Number(EventCard& card, Color color = Theme::White) {
    return Label({}, 42, color).Named("Number").Into(card.ParamText);
}

Widget AdTag(Widget text) {
    return Amount("icons/video", std::move(text), 52);
}

// `Card` names the component that the template needs on its root, such as `EventWithTimeCard`,
// while `BuildCard` sees it only as an `EventCard`. The lambda keeps the two pointers and not the
// characters, so pass string literals or other text that outlives the template.
template <class Card = EventCard>
Template<Card> Loss(const char* icon, const char* term) {
    return [=](Node& root, Card& card) {
        BuildCard(root, card, Icon(icon, PICTURE), Caption(term), Number(card), Theme::Red);
    };
}

// Like `Loss`, with the same rule for the pointers, but the number stands beside the video icon,
// as the gain is had for watching.
template <class Card = EventCard>
Template<Card> GainForAd(const char* icon, const char* term) {
    return [=](Node& root, Card& card) {
        BuildCard(root, card, Icon(icon, PICTURE), Caption(term), AdTag(Number(card)), Theme::Teal);
    };
}

void BuildFloorsCard(Node& root, EventCardWithAdditionalText& card) {
    card.I2Text = "EVENT_CARD_FLOORS_";
    BuildCard(root, card, Icon("icons/floor", PICTURE), Caption("EVENT_CARD_BUILD_LOWER"), Number(card), Theme::Red);
}

// The strip holds a fixed word in place of a number, so `ParamText` stays unbound here, as it does
// on the decline card.
void BuildAvoidCard(Node& root, EventCard& card) {
    BuildCard(root, card, Icon("icons/helmet", PICTURE), Caption("EVENT_CARD_AVOID"),
              AdTag(Label("EVENT_CARD_WATCH", 36)), Theme::Teal);
}

void BuildDeclineCard(Node& root, EventCard& card) {
    BuildCard(root, card, Icon("glyphs/close", 104).Tint(Theme::Steel), Caption("EVENT_CARD_NO_THANKS"),
              Label("EVENT_CARD_SKIP", 36), Theme::Steel);
}

Template<EventWithSkillCard> SkillOffer(bool forAd) {
    return [forAd](Node& root, EventWithSkillCard& card) {
        card.Skills = SkillPictures();
        // An offer for an advertisement shows a fixed word and leaves `ParamText` unbound. An
        // offer for money binds it to the price, in dark ink for the amber strip.
        const Widget tag =
            forAd ? AdTag(Label("EVENT_CARD_WATCH", 36)) : Amount("icons/money", Number(card, Theme::Night), 52);
        BuildCard(root, card, Art().Size(PICTURE + 8).Into(card.SkillImage),
                  Label({}, 34, Theme::Night).Into(card.SkillText), tag, forAd ? Theme::Teal : Theme::Amber);
    };
}

/// `shown` says which of the two boosters on offer the card gives.
Template<EventWithBoostersCard> BoosterOffer(std::vector<int> shown) {
    return [shown](Node& root, EventWithBoostersCard& card) {
        // The sprites are filled in for all of `BOOSTER_TYPES`, whatever `shown` holds, so
        // `BoosterSprites` must have room for each of them.
        std::ranges::transform(BOOSTER_TYPES, card.BoosterSprites.begin(), BoosterSprite);
        const bool both = shown.size() > 1;
        std::vector<Widget> pictures;
        // Each entry of `shown` is an index into `BoosterImages`. With {0, 1} both images are
        // bound, and the pictures take 100 + 6 + 100 = 206 of the card's 258. With {1} only the
        // second is bound, at 120, and the first handle stays empty.
        for (const int i : shown) pictures.push_back(Art().Size(both ? 100 : 120).Into(card.BoosterImages[i]));
        BuildCard(root, card, Row(std::move(pictures)).Gap(6),
                  Caption(both ? "EVENT_CARD_TAKE_BOTH" : "EVENT_CARD_TAKE"), both ? AdTag(Number(card)) : Number(card),
                  both ? Theme::Teal : Theme::Green);
    };
}

// The text key and the picture's path both come from the type's name: STRIKE gives "EVENT_STRIKE"
// and "events/strike". Renaming a type therefore means renaming both. The order of the templates
// is the order of the cards.
CaseInfo Describe(CaseType type, AnyTemplate first, AnyTemplate second, AnyTemplate third) {
    return {type, Format("EVENT_{0}", NameOf(type)), "events/" + ToLower(NameOf(type)), {first, second, third}};
}

// The row and its text have separate handles, so that the icon and the words can be hidden
// together while the text is set by itself.
Widget Heading(Sprite icon, Color color, Handle<Node>& heading, Handle<Text>& text) {
    return Amount(std::move(icon), Title({}, color).Into(text), 88).Into(heading);
}

}  // namespace

CaseInfoDatabase RandomEvents() {
    using enum CaseType;
    // One template can serve several cases, since each call builds on the root that it is given.
    const auto wait = Loss<EventWithTimeCard>("icons/clock", "EVENT_CARD_LOSE_TIME");
    const auto pay = Loss("icons/money", "EVENT_CARD_PAY");
    const Template<EventCard> avoid = BuildAvoidCard;
    const Template<EventCard> decline = BuildDeclineCard;
    return {{
        Describe(PLAN_ERROR, wait, Template<EventCardWithAdditionalText>(BuildFloorsCard), avoid),
        Describe(STRIKE, wait, pay, avoid),
        Describe(LOGISTICS, wait, Loss("boosters/block", "EVENT_CARD_USE_SPARES"), avoid),
        Describe(TAXES, wait, pay, avoid),
        Describe(MOTIVATION, decline, SkillOffer(false), SkillOffer(false)),
        Describe(TRAINING, decline, SkillOffer(true), SkillOffer(true)),
        Describe(PARTNERS, BoosterOffer({0}), BoosterOffer({0, 1}), BoosterOffer({1})),
        Describe(GREAT_DEAL, decline, GainForAd<EventWithTimeCard>("icons/clock", "EVENT_CARD_GAIN_TIME"),
                 GainForAd("icons/money_pile_2", "EVENT_CARD_GAIN_MONEY")),
    }};
}

void BuildEventPopup(Node& root, EventPopupView& view) {
    // Three cards of 258 with two gaps of 17 make a row 808 wide, which the dialog has to hold.
    std::vector<Widget> cards;
    for (int i = 1; i <= 3; ++i)
        cards.push_back(CardButton(Group()).Size(258, 360).Named(Format("Card{0}", i)).Into(view.CardContainers));
    const Widget dialog = Dialog(Column({
        Heading("icons/gift", Color::Hex(0x6FE39A), view.PositiveTitle, view.PositiveTitleText),
        Heading("icons/warning", Theme::Alarm, view.NegativeTitle, view.NegativeTitleText),
        Pile({Art().Into(view.EventPicture)}),
        Note({}, Theme::NoteSize, Theme::White).Into(view.TextNote),
        Row(std::move(cards)).Gap(17),
    }));
    Sounding(dialog, AudioController::PlayBoosterHint).ApplyTo(root);
}

}  // namespace App
