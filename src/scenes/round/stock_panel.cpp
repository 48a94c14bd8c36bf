/*
 * Builds the stock panel at the foot of the screen: the shelf of figures, the booster buttons and
 * the sheet that sells boosters. `BuildStock` adds the parts one over another, and the builders
 * hand the nodes and components they make to fields of the view classes with `Into`, so that the
 * views can drive them later. `BoosterFace` draws both the fixed buttons and the copies that fly
 * in, and `OfferCard` draws both kinds of offer.
 */
#include "app/startup/audio_controller.h"
#include "base/format.h"
#include "gameplay/stock/stock_view.h"
#include "scenes/round/effects.h"
#include "scenes/round/figures.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

constexpr float PANEL_RADIUS = 56;
constexpr float BOOSTER_SPACING = 240;
constexpr Vec2 BOOSTER_SIZE{172, 136};

Widget BoosterFace(BoosterType type, BoosterView& view) {
    view.InGameView = true;
    const Widget count = Badge(Literal("0", 36).Into(view.CounterText)).At(Anchor::TopRight, {-6, -6}, Anchor::Center);
    return CardButton(Pile({Icon(BoosterSprite(type), 88)})).Size(BOOSTER_SIZE.X, BOOSTER_SIZE.Y).Holding({count});
}

/// `row` holds the button, `parent` the place that a booster gained flies in from.
void AddBoosterButton(Node& parent, Node& row, BoosterType type, StockView::BoosterButton& button) {
    // Centres the middle type: values 0, 1 and 2 give -240, 0 and 240.
    const float x = (static_cast<int>(type) - 1) * BOOSTER_SPACING;
    Node& node = row.Add(Group().Named(Format("Booster{0}", NameOf(type))).At(Anchor::Bottom, {x, 92}, Anchor::Center));
    auto& view = node.AddComponent<BoosterView>();
    BoosterFace(type, view).Into(view.UiButton).ApplyTo(node);
    // Added after the face but moved to index 0, so that the glow lies behind the face and not
    // over it.
    node.Add(Highlightable(Plate(Theme::Night, 36), 12).Stretch().Into(view.Blacklight)).SetSiblingIndex(0);

    button.View = view;
    // A child of `parent`, not of the row, with the same x as the button, so that a gained booster
    // starts straight above it.
    button.IncomeSpawnPoint = parent.Add(
        Group().At(Anchor::Bottom, {x, STOCK_HEIGHT + 260}).Layer(Layers::Flying).Pointer(PointerRole::SeeThrough));
    // Runs after this function has returned, so it captures the type by value and takes the rest
    // as arguments.
    button.IncomeTemplate = [type](Node& root, BoosterView& copy) {
        Sounding(BoosterFace(type, copy), AudioController::PlayBoosterAdded).ApplyTo(root);
    };
}

Widget OfferCard(BoosterType type, CardView& card, Widget price, ButtonStyle style) {
    const Widget amount =
        Row({Literal("×", 60, Theme::Night), Label({}, 72, Theme::Night).Into(card.ValueText)}).Gap(6);
    const Widget tag = Backed(Row({price}), style.Face, 28).Pad(16, 0).Height(96);
    return CardButton(
               Column({Pile({Icon(BoosterSprite(type), 170)}).Height(190), amount, tag}).Gap(14).Across(Align::Fill))
        .Into(card.UiButton)
        .Holding({LockCover().Into(card.Disabled)});
}

// Makes one type's group of two offers, for money and for an advertisement, inactive at first. The
// cards are filled inside the `With` callbacks because `OfferCard` binds its parts to a card
// component, which must exist first.
Widget Offers(BoosterType type) {
    return Column({}).Gap(28).Across(Align::Fill).Inactive().With<BoosterCardView>([type](BoosterCardView& group) {
        const Widget forMoney = Widget().With<MoneyCardView>([type](MoneyCardView& card) {
            const Widget price = Amount("icons/money", Label({}, 48, Theme::Night).Into(card.PriceText));
            OfferCard(type, card, price, Theme::Primary).ApplyTo(card.GetNode());
        });
        const Widget forAd = Widget().With<AdsCardView>([type](AdsCardView& card) {
            OfferCard(type, card, Amount("icons/video", Label("BOOSTER_FREE", 48)), Theme::Advert)
                .ApplyTo(card.GetNode());
        });
        group.Type = type;
        Group({
                  Title(Format("BOOSTER_{0}_TITLE", NameOf(type))),
                  Note(Format("BOOSTER_{0}_NOTE", NameOf(type))),
                  Row({forMoney.Grow().Named("ForMoney").Into(group.MoneyCard),
                       forAd.Grow().Named("ForAd").Into(group.AdsCard)})
                      .Gap(32),
              })
            .ApplyTo(group.GetNode());
    });
}

/// Over the rewards that are on their way to the counters, as a game-over sheet is.
Widget BuyBoosterPanel() {
    return Group().Stretch().Named("BuyBooster").Layer(Layers::Sheets).With<BuyBoosterView>([](BuyBoosterView& view) {
        Node& node = view.GetNode();
        auto& panel = node.AddComponent<UIView>();
        panel.ShowTransition = {.Scale = 0.8f, .Seconds = 0.28f, .Easing = Ease::OutBack};
        panel.HideTransition.Scale = 0.88f;
        view.UiView = panel;

        // The button is a node of its own, as a button without a face shrinks when it is pressed.
        node.Add(Plate(Theme::Dim.WithAlpha(0)).Stretch({.Bottom = -Theme::BannerHeight}).Into(view.OverlayImage));
        node.Add(Pressable(Group()).Stretch().Named("Dismiss").Into(view.OverlayButton));
        std::vector<Widget> groups;
        for (const BoosterType type : BOOSTER_TYPES) groups.push_back(Offers(type).Into(view.CardGroups));
        // Added after the dismiss button, so it lies above it; `Blocks` keeps a press on the sheet
        // from reaching that button.
        node.Add(Sheet(Column(std::move(groups)))
                     .At(Anchor::Bottom, {0, STOCK_HEIGHT + 140})
                     .Pointer(PointerRole::Blocks)
                     .Into(panel.Body));
    });
}

Widget Arrow(const char* glyph, Vec2 side, float x) {
    return GlyphButton(glyph, Theme::Primary, 84, 26).At(side, {x, 0}, Anchor::Center).Inactive();
}

// The window is 60 wider than the visible figures need, and clips the rest of the row. The arrows
// are its siblings, so they are not cut off at its edges.
Widget Shelf(StockView& view) {
    const Widget row = Group().With<SlidingRow>().Stretch().Into(view.FigureContainer);
    return Plate(Theme::Raised, 36)
        .Height(FIGURE_SLOT.Y)
        .DockBottom(184, Theme::Margin)
        .Holding({
            Group({row}).Size(StockView::VISIBLE_FIGURE_COUNT * FIGURE_SLOT.X + 60, FIGURE_SLOT.Y).Clipped(),
            Arrow("glyphs/arrow_left", Anchor::Left, 22).Named("Left").Into(view.LeftArrowButton),
            Arrow("glyphs/arrow_right", Anchor::Right, -22).Named("Right").Into(view.RightArrowButton),
        });
}

}  // namespace

// The order of the names must follow the enum's values, as the value is the index: 1 gives
// `boosters/rotate`. A value outside the table makes `at` throw.
Sprite BoosterSprite(BoosterType type) {
    return std::array{"boosters/block", "boosters/rotate", "boosters/delete"}.at(static_cast<int>(type));
}

Widget LockCover() {
    return Icon("icons/lock", 84).At(Anchor::TopRight, {-10, -10}).Inactive();
}

void BuildStock(Node& node, StockView& view) {
    // How far the plate reaches below the screen's foot: the banner's height, and one radius more
    // so that its lower rounded corners stay out of sight.
    constexpr float BELOW_SCREEN = Theme::BannerHeight + PANEL_RADIUS;
    view.UiView = node.AddComponent<UIView>();
    // Both transitions move by the plate's full height, enough to take its top edge from
    // `STOCK_HEIGHT` down to `BELOW_SCREEN` under the foot. Each keeps its own easing, read before
    // the assignment replaces the rest; alpha 1 means a slide without a fade.
    for (Transition* transition : {&view.UiView->ShowTransition, &view.UiView->HideTransition}) {
        *transition = {
            .Slide = Side::Bottom, .Distance = STOCK_HEIGHT + BELOW_SCREEN, .Alpha = 1, .Easing = transition->Easing};
    }
    view.Figures = LoadFigures("stock");

    node.Add(Plate(Theme::Night, PANEL_RADIUS)
                 .Height(STOCK_HEIGHT + BELOW_SCREEN)
                 .DockBottom(-BELOW_SCREEN)
                 .Pointer(PointerRole::Blocks));
    node.Add(Label({}, Theme::CaptionSize, Theme::Mist)
                 .Named("Title")
                 .At(Anchor::Bottom, {0, STOCK_HEIGHT - 31}, Anchor::Center)
                 .Into(view.StockText));
    node.Add(Shelf(view));
    // The booster buttons stay in reach above the panel that sells them: they are lifted into its layer, after it,
    // while it is there. In a layer over the screen all the time they would lie over the lobby when it comes.
    node.Add(BuyBoosterPanel().Into(view.BuyBooster));
    const Widget lift = Widget().Layer(Layers::Sheets).With<Canvas>([](Canvas& layer) { layer.SetEnabled(false); });
    // `view.BuyBooster` must be set by now, so the sheet is built before this layer.
    Node& boosters = node.Add(lift.Stretch().Named("Boosters").Into(view.BuyBooster->InReach));
    for (const BoosterType type : BOOSTER_TYPES)
        AddBoosterButton(node, boosters, type, view.BoosterButtons[static_cast<int>(type)]);
    node.Add(Group().Layer(Layers::Dragged).Pointer(PointerRole::SeeThrough).Into(view.DragContainer));
}

}  // namespace App
