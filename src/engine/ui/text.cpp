/*
 * Turns a string into glyphs that fit a node, and draws them. A change of text or style goes
 * through Invalidate, which drops both caches and asks for layout. Measuring, painting, PenAt and
 * IsCut then call FitInto again when they need an answer. Layouts are in units of the font size,
 * so they are multiplied by it on the way out and room is divided by it on the way in.
 */
#include "engine/ui/text.h"

#include "base/text.h"
#include "engine/locale/localization.h"
#include "engine/scene/node.h"

namespace Velmor {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
// Layout hands back the size that a text asked for, less rounding errors; in that it must still fit.
constexpr float SLACK = 0.5f;
// More than fills any screen. A name from outside can be of any length.
constexpr std::size_t MOST_BYTES_SHOWN = 4000;

}  // namespace

void Text::SetText(std::string text) {
    // An empty term makes Translate do nothing, so a later change of language leaves this text
    // alone.
    _term.clear();
    Show(std::move(text));
}

void Text::Follow(std::string term, Filler fill) {
    _term = std::move(term);
    _fill = std::move(fill);
    Localization::Changed.Add(this, &Text::Translate);
    Translate();
}

TextStyle& Text::EditStyle() {
    // The caches are dropped before the caller writes, so the reference is for immediate use: a
    // change made after the next measuring or painting would not show.
    Invalidate();
    return _style;
}

bool Text::IsCut() {
    return Shown(GetNode().Size()).Cut;
}

float Text::PenAt(std::size_t index) {
    const Rect rect = GetNode().LocalRect();
    const Fitted& shown = Shown(rect.Size());
    const TextLayout::Line& line = shown.Layout.Lines.front();
    const float pen = index < line.Glyphs.size() ? line.Glyphs[index].X : line.Width;
    return LineStart(rect, line.Width * shown.FontSize) + pen * shown.FontSize;
}

Vec2 Text::ContentSize(float maxWidth) {
    for (const auto& [width, size] : _measured) {
        if (width == maxWidth) return size;
    }
    // A seventh width empties the list, which keeps it at six entries or fewer.
    if (_measured.size() >= 6) _measured.clear();

    // With unlimited height, only the width can make the text shrink or lose its end here.
    const Fitted fitted = FitInto({maxWidth, UNLIMITED});
    // A line that shrinks keeps its full height, so that buttons in a row stay alike.
    const Vec2 size = fitted.Layout.Size() * Vec2{fitted.FontSize, _style.Wraps ? fitted.FontSize : _style.Size};
    return _measured.emplace_back(maxWidth, size).second;
}

void Text::Show(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Text::Translate() {
    if (!_term.empty()) Show(_fill(Localization::Translate(_term)));
}

void Text::Invalidate() {
    _shown = {};
    _measured.clear();
    GetNode().InvalidateLayout();
}

Text::Fitted Text::FitInto(Vec2 room) const {
    const std::u32string characters = DecodeUtf8(std::string_view(_text).substr(0, MOST_BYTES_SHOWN));
    const Vec2 limit = room + Vec2{SLACK, SLACK};
    const float smallest = _style.Size * _style.Smallest;
    // With the default style it tries 40, 38.4, 36.864 and so on down to 22. std::max lands
    // exactly on the smallest size, and that ends the loop.
    for (float size = _style.Size;; size = std::max(size * 0.96f, smallest)) {
        TextLayout layout = TextLayout::Break(characters, _style.Weight, _style.Wraps ? limit.X / size : UNLIMITED);
        const Vec2 needed = layout.Size() * size;
        const bool fits = needed.X <= limit.X && needed.Y <= limit.Y;
        if (!fits && size > smallest) continue;
        // The height is capped at what the text needs, so unlimited room still gives a finite
        // limit.
        if (!fits) layout.Cut({limit.X / size, std::min(limit.Y, needed.Y + SLACK) / size}, _style.Weight);
        return {room, std::move(layout), size, !fits && !characters.empty()};
    }
}

const Text::Fitted& Text::Shown(Vec2 room) {
    // Room starts at -1 by -1, so even a node of zero size is fitted after Invalidate.
    if (room != _shown.Room) _shown = FitInto(room);
    return _shown;
}

float Text::LineStart(const Rect& rect, float width) const {
    return rect.Min.X + (rect.Width() - width) * static_cast<int>(_style.Align) / 2;
}

void Text::Paint(Painter& painter, const Rect& rect, float zoom) {
    const Fitted& shown = Shown(rect.Size());
    const float size = shown.FontSize;
    // Y points up: the block's top is half its height above the centre, and the first baseline
    // lies below that top.
    float baseline = rect.Center().Y + (shown.Layout.Size().Y / 2 - Fonts::BASELINE) * size;
    for (const TextLayout::Line& line : shown.Layout.Lines) {
        const float start = LineStart(rect, line.Width * size);
        for (const TextLayout::Glyph& glyph : line.Glyphs) {
            painter.DrawGlyph(_style.Weight, glyph.Character, {start + glyph.X * size, baseline}, size, GetColor(),
                              zoom);
        }
        baseline -= Fonts::LINE_HEIGHT * size;
    }
}

}  // namespace Velmor
