#pragma once

#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/fonts.h"

namespace Velmor {

/// A text broken into lines, measured in ems.
struct TextLayout {
    struct Glyph {
        char32_t Character;
        /// From the start of its line.
        float X;
    };

    struct Line {
        std::vector<Glyph> Glyphs;
        float Width = 0;
    };

    /// Breaks at new lines, and where a line would pass `maxWidth` after a space or a hyphen or between Chinese
    /// characters. A word that is wider than that stays whole.
    static TextLayout Break(std::u32string_view text, FontWeight weight, float maxWidth);

    /// Drops what lies beyond `size`, and marks the place with an ellipsis.
    void Cut(Vec2 size, FontWeight weight);

    Vec2 Size() const;

    std::vector<Line> Lines;
};

}  // namespace Velmor
