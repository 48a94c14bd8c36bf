/*
 * Builds the currency counters and the things that fly to them out of the kit's widgets. Each
 * counter is a picture and a number, then gets its `CurrencyWidget` or gauge, and last goes
 * through `Bound`, which adds the button and ties all of it to one currency.
 */
#include "scenes/kit/counters.h"

namespace App {
namespace {

// Needs a counter that already has its currency widget and a child named "Icon", since both are
// looked up here.
Widget Bound(Widget counter, CurrencyType type) {
    return Pressable(counter).With<CurrencyUi>([type](CurrencyUi& ui) {
        const Node& node = ui.GetNode();
        ui.Type = type;
        ui.WithoutMaxValue = type == CurrencyType::MONEY;
        ui.Counter = node.GetComponent<CurrencyWidget>();
        ui.Counter->TargetTransform = ui.GetNode().Find("Icon");
        ui.Button = node.GetComponent<UIButton>();
        // A disabled button does not fade, which matters for the fame counter, whose button is
        // switched off.
        ui.Button->DisabledAlpha = 1;
    });
}

/// A pill that fills up behind its "value/maximum".
Widget Gauge(Sprite icon, Color fill, float fontSize) {
    return Counter(std::move(icon), Label({}, fontSize))
        .With<CurrencyProgessorWidget>([fill](CurrencyProgessorWidget& gauge) {
            Node& node = gauge.GetNode();
            gauge.ProgressText = node.FindBelow<Text>();
            // Moved to the front of the children, so that the bar is drawn behind the icon and the
            // number.
            node.Add(Bar(fill, Color{0, 0, 0, 0}).Stretch({20, 8, 8, 8}).Into(gauge.Progressor)).SetSiblingIndex(0);
        });
}

}  // namespace

Widget MoneyCounter() {
    const Widget counter = Counter("icons/money", Literal("0", 42)).With<CurrencyWidget>([](CurrencyWidget& widget) {
        widget.ValueText = widget.GetNode().FindBelow<Text>();
        widget.ItemTemplate = FlyingLabel(Theme::Amber);
    });
    return Bound(counter, CurrencyType::MONEY).Named("Money");
}

Widget EnergyCounter() {
    return Bound(Gauge("icons/energy", Theme::Amber.Darker(0.4f), 42), CurrencyType::ENERGY).Named("Energy");
}

Widget FameCounter() {
    return Bound(Gauge("icons/fame", Theme::Violet.Darker(0.5f), 36), CurrencyType::FAME)
        .With<CurrencyUi>([](CurrencyUi& ui) {
            // Relies on `Bound` having set `Button`: the setup steps run in the order in which
            // they were chained.
            ui.Button->SetEnabled(false);
            ui.GetNode().Find("Icon")->Add(
                Outlined(Label({}, 34), 3).Named("Level").Into(ui.LevelText).At(Anchor::Center, {0, -4}));
        })
        .Named("Fame");
}

Template<Text> FlyingLabel(Color color) {
    // Captured by value, because the template is used after this function has returned.
    return [color](Node& root, Text&) {
        Outlined(Label({}, 36, color), 3).Size(200, 46).Layer(Layers::Flying).ApplyTo(root);
    };
}

Template<Image> FlyingIcon(Sprite sprite, float size, Vec2 start) {
    return
        [=](Node& root, Image&) { Icon(sprite, size).At(Anchor::Center, start).Layer(Layers::Flying).ApplyTo(root); };
}

Widget TopBar(std::vector<Widget> items) {
    return Sliding(Row(std::move(items)).Gap(18).Pad(Theme::Margin, 34).DockTop(), Side::Top).With<LabelSpacing>();
}

Widget OptionsButton() {
    return GlyphButton("glyphs/gear", Theme::Light, 92, 28).Named("Options");
}

}  // namespace App
