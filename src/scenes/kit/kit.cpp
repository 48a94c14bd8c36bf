/*
 * Builds the game's look out of small functions that each return a `Widget`, a recipe applied to a
 * node later. Simple pieces such as `Words`, `Art` and `Backed` are wrapped into buttons, cards,
 * bars and dialogs by chaining more steps. Steps run in order, and a later `With` of the same
 * component adjusts the one already there. Lambdas capture by value, because they outlive the
 * call, and several of them find their parts by child order.
 */
#include "scenes/kit/kit.h"

#include "engine/tween/animator.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_button.h"

namespace App {
namespace {

// How much of the darker base shows below a face. `Raised`, `Card` and the button sizes all reckon
// with it.
constexpr float LIP = 12;
constexpr float CARD_RADIUS = 36;

Widget Words(std::string term, TextStyle style, Color color) {
    return Widget().With<Text>([=](Text& text) {
        text.EditStyle() = style;
        text.SetColor(color);
        // Without a term the text stays empty, for numbers and texts that are set later.
        if (!term.empty()) text.SetTerm(term);
    });
}

/// A face on a darker base, into which it sinks.
Widget Raised(Widget face, Color color, float radius) {
    return Pile({Backed(face, color, radius)}).Pad({.Bottom = LIP}).Across(Align::Fill).Do([=](Node& node) {
        auto& button = node.AddComponent<UIButton>();
        // Taken before the base goes in at index 0; after that the first child would be the base.
        button.Face = node.Children().front().get();
        // The face sinks 9 of the 12, so a strip of 3 still shows while it is pressed.
        button.Depth = LIP - 3;
        // Starts 12 below the top and reaches the bottom, while the padding ends the face 12 above
        // it.
        node.Add(Plate(color.Darker(0.25f), radius).Stretch({.Top = LIP})).SetSiblingIndex(0);
    });
}

Widget Cloud(const char* name, float y, float start, float seconds) {
    return Art(name).At(Anchor::Top, {0, y}).Alpha(0.9f).With<Animator>([=](Animator& drift) {
        drift.Seconds = seconds;
        drift.Pose = [start](Node& cloud, float time) {
            // `start` is a share of the way across, so the clouds do not move in step. With 0.75
            // and a time of 0.5 the sum 1.25 wraps to 0.25, which puts the cloud at -380.
            cloud.SetOffset({Lerp(-760.0f, 760.0f, std::fmod(start + time, 1.0f)), 0});
        };
    });
}

template <class View>
Widget Modal(Widget body) {
    return Group({Plate(Theme::Dim).Stretch(), body})
        .Stretch()
        .Pointer(PointerRole::Blocks)
        .template With<View>([](View& view) {
            // The body is the last child, after the dim plate, so the transitions are given the
            // body and not the backdrop.
            view.Body = view.GetNode().Children().back().get();
            view.ShowTransition = {.Scale = 0.8f, .Seconds = 0.28f, .Easing = Ease::OutBack};
            view.HideTransition = {.Scale = 0.88f, .Seconds = 0.18f, .Easing = Ease::InQuad};
        });
}

}  // namespace

Widget Label(std::string term, float size, Color color) {
    return Words(std::move(term), {.Size = size}, color);
}

Widget Title(std::string term, Color color) {
    return Words(std::move(term), {.Size = Theme::TitleSize, .Weight = FontWeight::ExtraBold, .Wraps = true}, color);
}

Widget Note(std::string term, float size, Color color) {
    return Words(std::move(term), {.Size = size, .Weight = FontWeight::Medium, .Wraps = true}, color);
}

Widget Literal(std::string text, float size, Color color) {
    // The label gets no term, so the text is shown as it is and not translated.
    return Label({}, size, color).With<Text>([text = std::move(text)](Text& label) { label.SetText(text); });
}

Widget LeftAligned(Widget text) {
    return text.With<Text>([](Text& label) { label.EditStyle().Align = TextAlign::Left; });
}

Widget Outlined(Widget graphic, float thickness) {
    return graphic.With<Outline>([thickness](Outline& outline) {
        outline.Tint = Theme::Night;
        outline.Thickness = thickness;
    });
}

Widget Art(Sprite sprite) {
    return Widget().With<Image>([sprite = std::move(sprite)](Image& image) { image.SetSprite(sprite); });
}

Widget Icon(Sprite sprite, float size) {
    return Art(std::move(sprite)).Size(size);
}

Widget Tiled(Sprite sprite) {
    return Art(std::move(sprite)).With<Image>([](Image& image) { image.Fitting = Image::Fit::Repeat; });
}

Widget Plate(Color color, float radius) {
    return Backed({}, color, radius);
}

Widget Backed(Widget content, Color color, float radius, float lip) {
    // The panel comes first, so that it is drawn behind a text or a picture on the same node.
    return Widget()
        .With<Panel>([=](Panel& panel) {
            panel.SetColor(color);
            panel.Radius = radius;
            panel.Lip = lip;
        })
        .Do([content](Node& node) { content.ApplyTo(node); });
}

Widget Card(Widget content, Color color) {
    // The bottom padding is 36, so that the content keeps its 24 clear of the lip.
    return Backed(Pile({content}), color, CARD_RADIUS, LIP).Pad({24, 24, 24, 24 + LIP}).Across(Align::Fill);
}

Widget Well(Widget content) {
    return Backed(Pile({content}), Theme::Raised, CARD_RADIUS).Pad(28).Across(Align::Fill);
}

Widget Sky() {
    // Straight from blue to sand the middle would be grey, so the sky passes through a pale blue.
    const auto band = [](Color top, Color bottom) {
        return Plate(top).With<Panel>([bottom](Panel& panel) { panel.BottomColor = bottom; });
    };
    // The two bands meet 620 above the bottom and share `SkyHaze` there, so both numbers and both
    // colours have to change together.
    return Group({
                     band(Theme::SkyTop, Theme::SkyHaze).Stretch({.Bottom = 620}),
                     band(Theme::SkyHaze, Theme::SkyBottom).DockBottom().Height(620),
                     Cloud("scenery/cloud_1", -300, 0.55f, 170),
                     Cloud("scenery/cloud_2", -450, 0.22f, 120),
                     Cloud("scenery/cloud_3", -600, 0.75f, 140),
                 })
        .Stretch();
}

Widget Rays(float size, Color color) {
    return Icon("effects/rays", size)
        .Tint(color.WithAlpha(0.55f))
        .At(Anchor::Center)
        .With<Animator>([](Animator& turn) {
            turn.Seconds = 24;
            // A time from 0 to 1 makes one full turn, so the picture ends as it began and the loop
            // shows no jump.
            turn.Pose = [](Node& rays, float time) { rays.SetRotation(-360 * time); };
        });
}

Widget Amount(Sprite icon, Widget number, float iconSize) {
    // The name matters: code that animates or decorates a counter finds the picture by "Icon".
    return Row({Icon(std::move(icon), iconSize).Named("Icon"), number}).Gap(iconSize / 6);
}

Widget Counter(Sprite icon, Widget number) {
    // The icon is as high as the pill and sits flush at its left end, and the number takes the
    // width that is left.
    return Backed(Row({Icon(std::move(icon), 84).Named("Icon"), number.Grow()}), Theme::Night.WithAlpha(0.92f), ROUND)
        .Gap(6)
        .Pad({.Right = 26})
        .Height(84);
}

Widget Price(Sprite icon, Widget number) {
    return Backed(Amount(std::move(icon), std::move(number), 60), Theme::Night, ROUND).Pad({16, 8, 28, 8});
}

Widget Badge(Widget content, Color color) {
    // At least as wide as it is high, so a single digit gets a round badge and a longer text
    // widens it.
    return Backed(Row({content}), color, ROUND).Pad(14, 0).MinSize(60).Height(60);
}

Widget Bar(Color fill, Color track) {
    return Plate(track, ROUND).Holding({Plate(fill, ROUND).Stretch()}).With<ProgressBar>([](ProgressBar& bar) {
        // The fill is the only child at this point. Anything added in front of it later does not
        // change the handle.
        bar.Fill = bar.GetNode().Children().front().get();
    });
}

Widget Button(std::string term, ButtonStyle style) {
    // The term doubles as the node's name, so two buttons with the same term also share a name.
    return Button(Label(term, style.FontSize, style.Ink), style).Named(term);
}

Widget Button(Widget content, ButtonStyle style) {
    // `Raised` adds the lip again, so the whole button comes out at `style.Height`. A height of
    // 120 gives a face of 108 with 36 of padding at each side.
    const float height = style.Height - LIP;
    return Raised(Row({content}).Pad(height / 3, 0).MinSize(0, height), style.Face, height * 0.3f);
}

Widget Button(Sprite icon, std::string term, ButtonStyle style) {
    return Button(Amount(std::move(icon), Label(term, style.FontSize, style.Ink), style.FontSize * 1.5f), style)
        .Named(term);
}

Widget AdButton(std::string term, ButtonStyle style) {
    return Button("icons/video", std::move(term), style);
}

Widget GlyphButton(Sprite glyph, ButtonStyle style, float size, float radius) {
    const Widget face = Pile({Icon(std::move(glyph), size * 0.62f).Tint(style.Ink)});
    // The lip is added to the height alone, so the face stays square: a size of 92 makes a node of
    // 92 by 104.
    return Raised(face, style.Face, radius).Size(size, size + LIP);
}

Widget CardButton(Widget content, Color color) {
    return Raised(Pile({content}).Pad(20).Across(Align::Fill), color, CARD_RADIUS);
}

Widget Pressable(Widget content) {
    // A button with no `Face` or `Depth` set, so nothing sinks as it does in `Raised`.
    return content.With<UIButton>();
}

Widget InputField(std::string placeholderTerm) {
    const Margins inset{.Left = 32, .Right = 32};
    return Plate(Theme::Cream, 28).Height(112).With<TextField>([=](TextField& field) {
        // Only a recipe so far; `field.Caret` is filled when the label below, which holds the
        // caret, is built.
        const Widget caret = Plate(Theme::Night).Size(4, 56).Into(field.Caret);
        Node& node = field.GetNode();
        node.Add(Label(placeholderTerm, Theme::LabelSize, Theme::Steel).Stretch(inset).Into(field.Placeholder));
        node.Add(Label({}, Theme::LabelSize, Theme::Night).Stretch(inset).Into(field.Label).Holding({caret}));
    });
}

Widget Scrolling(Widget content) {
    return Widget().With<ScrollView>(
        [content](ScrollView& scroll) { scroll.GetNode().Add(content.DockTop().Into(scroll.Content)); });
}

Widget Sliding(Widget content, Side side) {
    return content.With<UIView>([side](UIView& view) {
        // The same side serves both ways, so the view leaves to where it came from.
        for (Transition* transition : {&view.ShowTransition, &view.HideTransition}) transition->Slide = side;
    });
}

Widget Sheet(Widget content) {
    const Widget filling = content.Do([](Node& node) {
        auto* column = node.GetComponent<Stack>();
        // Only a column gets the defaults below; a row or a single picture keeps its own layout.
        if (!column || column->Direction != Axis::Column) return;
        column->Across = Align::Fill;
        // A gap of 0 counts as not chosen, so a column in a sheet cannot ask for no gap at all.
        if (column->Gap == 0) column->Gap = 32;
    });
    return Backed(Pile({filling}), Theme::Night, 56, 14)
        .With<Panel>([](Panel& panel) {
            panel.BorderWidth = 6;
            panel.BorderColor = Theme::Raised;
        })
        .Pad({56, 60, 56, 68})
        .Across(Align::Fill)
        .Width(Theme::DialogWidth);
}

Widget CloseCross() {
    // The positive offsets push the cross out over the corner. A later `At` replaces them, as the
    // advertisement card does to bring it inside.
    return GlyphButton("glyphs/close", Theme::Light, 92, ROUND).At(Anchor::TopRight, {26, 34}).Named("Close");
}

Widget Popup(Widget body) {
    return Modal<UIPopup>(std::move(body)).Layer(Layers::Popups);
}

Widget Overlay(Widget body) {
    return Modal<UIView>(std::move(body));
}

Widget Dialog(Widget content, Widget corner) {
    // The corner widget is a child of the sheet, so it scales along with it when the dialog opens
    // and closes.
    return Popup(Sheet(std::move(content)).Holding({std::move(corner)}));
}

}  // namespace App
