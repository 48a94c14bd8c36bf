/*
 * Lays out the lobby's depot page and the top bar that goes with it, around one SupplyView that
 * both fill in. Widgets are described first, and `Into` ties the parts that change, such as
 * prices, buttons and counters, to fields of that view, which then drives them. The page shows a
 * metal and a gold box through the same card builder, and the top bar shows the money and one
 * counter for each booster.
 */
#include "app/economy/supply_view.h"
#include "gameplay/boosters/booster_view.h"
#include "scenes/kit/counters.h"
#include "scenes/lobby/lobby_scene.h"

namespace App {
namespace {

// The position here is also the index into `view.Boosters` and sets where the flying icon starts,
// so keep the order in step with the prizes of the opened box. BoosterCounter relies on the
// "boosters/" prefix.
constexpr std::array BOOSTER_ICONS{"boosters/block", "boosters/rotate", "boosters/delete"};

// The label stays white whatever the style's ink, since `Price` sets it on a dark pill.
Widget PriceButton(Sprite icon, ButtonStyle style, Handle<Text>& price) {
    return Button(Price(std::move(icon), Label().Into(price)), style);
}

Widget Bubble(const char* infoTerm) {
    std::vector<Widget> icons;
    for (const char* icon : BOOSTER_ICONS) icons.push_back(Icon(icon, 76));
    const Widget content = Column({Row(icons).Gap(20), Note(infoTerm, 34, Theme::White)});
    // The negative insets let the bubble reach 12 past the box's picture on each side, so that it
    // covers the picture while it shows. No side is given, so it fades.
    return Sliding(Backed(content.Gap(16).Pad(28), Theme::Night, 32)).Stretch({-12, -12, -12, -12}).Named("Bubble");
}

/// A box's card, whose `otherWays` lie in the place of the key button.
Widget BoxCard(const char* titleTerm, const char* infoTerm, Sprite box, Sprite key, SupplyView::Offer& offer,
               std::vector<Widget> otherWays) {
    // All the ways to open a box share one place 132 high, with the key button last. The metal box
    // piles up free, timer and key, while the gold box has the key alone.
    otherWays.push_back(PriceButton(std::move(key), Theme::Confirm, offer.KeyText).Named("Key").Into(offer.KeyButton));
    // Held by the card and not put in its column, so it can stick out at the corner without moving
    // the rows.
    const Widget info =
        GlyphButton("glyphs/info", Theme::Quiet, 76, ROUND).At(Anchor::TopRight, {14, 22}).Named("Info");
    return Card(
               Column(
                   {
                       Label(titleTerm, 44, Theme::Night).Height(90),
                       Pile({Icon(std::move(box), 320), Bubble(infoTerm).Into(offer.Bubble)}).Height(340),
                       Pile(std::move(otherWays)).Across(Align::Fill).Height(132),
                       PriceButton("icons/money", Theme::Primary, offer.MoneyText).Named("Buy").Into(offer.MoneyButton),
                   })
                   .Gap(22)
                   .Across(Align::Fill))
        .Grow()
        .Holding({info.Into(offer.InfoButton)});
}

// The handle is for the whole pill, so switching that object off takes the clock and the text with
// it.
Widget Timer(SupplyView& view) {
    return Backed(Amount("icons/clock", Label({}, 36, Theme::Night).Into(view.TimerText), 52), Theme::Sand, 36)
        .Pad(20, 0)
        .Named("Timer")
        .Into(view.TimerButtonObject);
}

Widget BoosterCounter(std::size_t kind, SupplyView::BoosterCounter& counter) {
    const char* icon = BOOSTER_ICONS[kind];
    // They start where the box's popup showed them.
    counter.FlyingIcon = FlyingIcon(icon, 100, {264 * (kind - 1.0f), -250});
    return Widget()
        .With<CurrencyWidget>()
        .With<BoosterView>([icon](BoosterView& view) {
            // Built inside the callback because the handles are fields of the BoosterView, which
            // exists only once its node does. The bottom padding of 8 equals the lip, which
            // centres the icon on the face above it.
            Backed(Pile({Icon(icon, 72)}), Theme::Cream, 26, 8)
                .Size(104)
                .Pad({.Bottom = 8})
                .With<UIButton>([](UIButton& button) { button.DisabledAlpha = 0.7f; })
                .Into(view.UiButton)
                .Holding({Badge(Label({}, 34).Into(view.CounterText)).At(Anchor::TopRight, {20, 18})})
                .ApplyTo(view.GetNode());
        })
        .Named(icon + std::string_view("boosters/").size())
        .Into(counter.View);
}

}  // namespace

void BuildDepotPage(Node& page, SupplyView& view) {
    page.Add(Tiled("scenery/skyline_near").DockBottom().Height(440));
    page.Add(Art("scenery/truck").At(Anchor::BottomLeft, {60, 0}));
    page.Add(Art("scenery/barrier").At(Anchor::BottomRight, {-80, 0}));
    const Widget free = AdButton("MENU_SUPPLY_DEPOT_FREE").Named("Free").Into(view.FreeButton);
    page.Add(Column({
                        Outlined(Title("MENU_SUPPLY_DEPOT_TITLE"), 5),
                        Note("MENU_SUPPLY_DEPOT_NOTE", Theme::NoteSize, Theme::Night),
                        Space(12),
                        Row({
                                BoxCard("MENU_SUPPLY_DEPOT_METAL_BOX", "MENU_SUPPLY_DEPOT_METAL_INFO",
                                        "depot/box_metal", "depot/key_metal", view.Metal, {free, Timer(view)})
                                    .Named("MetalBox"),
                                BoxCard("MENU_SUPPLY_DEPOT_GOLD_BOX", "MENU_SUPPLY_DEPOT_GOLD_INFO", "depot/box_gold",
                                        "depot/key_gold", view.Gold, {})
                                    .Named("GoldBox"),
                            })
                            .Gap(32),
                    })
                 .Gap(20)
                 .Across(Align::Fill)
                 .DockTop(260, Theme::Margin));
}

Widget DepotTopBar(SupplyView& view) {
    // The spring takes up the free width, which keeps the money at the left and the boosters at
    // the right.
    std::vector<Widget> items{MoneyCounter().Width(285).Into(view.MoneyWidget), Spring()};
    for (std::size_t kind = 0; kind < BOOSTER_ICONS.size(); ++kind) {
        // `view.Boosters` needs an entry for each icon in BOOSTER_ICONS, as the same index serves
        // both.
        items.insert(items.end(), {BoosterCounter(kind, view.Boosters[kind]), Space(4)});
    }
    return TopBar(std::move(items));
}

}  // namespace App
