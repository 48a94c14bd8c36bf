/*
 * Breaks text into lines of placed glyphs and cuts them to a box. `Break` takes one line after
 * another off the front of the text: `FirstLineLength` finds where it ends, then `SetLine` places
 * its characters. `Cut` works on the finished lines and needs the weight they were set in, or the
 * ellipsis is measured wrongly.
 */
#include "engine/render/text_layout.h"

namespace Velmor {
namespace {

constexpr char32_t ELLIPSIS = U'…';

// The range is wider than the name says: it also holds kana, Hangul and full-width forms.
bool IsChinese(char32_t character) {
    return character >= 0x2E80 && character <= 0xFFEF;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view CLOSING = U" ，。、！？：；）」』》…”,.!?:;)%»";
    constexpr std::u32string_view OPENING = U"（「『《“(";
    // Closing marks may not begin a line, nor opening ones end it. The space counts as closing, so
    // a run of spaces breaks after its last. A hyphen before a digit does not break, which keeps
    // "-5" whole.
    if (CLOSING.find(after) != CLOSING.npos || OPENING.find(before) != OPENING.npos) return false;
    return before == ' ' || (before == '-' && after > '9') || IsChinese(before) || IsChinese(after);
}

TextLayout::Line SetLine(std::u32string_view text, FontWeight weight) {
    TextLayout::Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        line.Glyphs.push_back({text[i], line.Width});
        line.Width += Fonts::Advance(weight, text[i], i + 1 < text.size() ? text[i + 1] : ' ');
    }
    return line;
}

/// How many characters of `text`, which has no new line in it, go on its first line.
std::size_t FirstLineLength(std::u32string_view text, FontWeight weight, float maxWidth) {
    std::size_t lastBreak = 0;
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && MayBreakBetween(text[i - 1], text[i])) lastBreak = i;
        pen += Fonts::Advance(weight, text[i], i + 1 < text.size() ? text[i + 1] : ' ');
        // A space may hang over the edge, as `Break` trims it. With no break so far the word runs
        // on to the first one after it. The result is above 0 for a text that is not empty, so
        // `Break` always moves on.
        if (pen > maxWidth && text[i] != ' ' && lastBreak > 0) return lastBreak;
    }
    return text.size();
}

}  // namespace

TextLayout TextLayout::Break(std::u32string_view text, FontWeight weight, float maxWidth) {
    TextLayout layout;
    for (bool more = true; more;) {
        const std::u32string_view paragraph = text.substr(0, text.find('\n'));
        const std::size_t length = FirstLineLength(paragraph, weight, maxWidth);
        const bool wrapped = length < paragraph.size();
        const std::u32string_view line = paragraph.substr(0, length);
        layout.Lines.push_back(SetLine(wrapped ? line.substr(0, line.find_last_not_of(' ') + 1) : line, weight));
        more = length < text.size();
        // At the end of a paragraph the new line is skipped as well. "ab\n" thus gives two lines,
        // the second empty, and an empty text gives one.
        if (more) text.remove_prefix(wrapped ? length : length + 1);
    }
    return layout;
}

void TextLayout::Cut(Vec2 size, FontWeight weight) {
    const auto room = static_cast<std::size_t>(std::max(size.Y / Fonts::LINE_HEIGHT, 1.0f));
    const bool dropped = Lines.size() > room;
    if (dropped) Lines.resize(room);

    const float ellipsisWidth = Fonts::Advance(weight, ELLIPSIS, ' ');
    for (Line& line : Lines) {
        // The last line left after dropping others gets an ellipsis even if it fits, to show that
        // more followed.
        if (line.Width <= size.X && !(dropped && &line == &Lines.back())) continue;
        while (!line.Glyphs.empty() && line.Width + ellipsisWidth > size.X) {
            // A glyph's `X` is the line's width before it was added. In a box narrower than the
            // ellipsis, the ellipsis alone remains.
            line.Width = line.Glyphs.back().X;
            line.Glyphs.pop_back();
        }
        line.Glyphs.push_back({ELLIPSIS, line.Width});
        line.Width += ellipsisWidth;
    }
}

Vec2 TextLayout::Size() const {
    Vec2 size{0, Lines.size() * Fonts::LINE_HEIGHT};
    for (const Line& line : Lines) size.X = std::max(size.X, line.Width);
    return size;
}

}  // namespace Velmor
