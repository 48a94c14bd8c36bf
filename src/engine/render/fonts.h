#pragma once

#include "engine/render/bitmap.h"

namespace Velmor {

enum class FontWeight { Medium, Bold, ExtraBold };

/// A character's pixels, and where their upper left corner lies from the pen on the baseline.
struct GlyphBitmap {
    Bitmap Pixels;
    int Left = 0;
    int Above = 0;
};

/// The game's typeface, with a second one behind it for Chinese. Measures are in ems and do not depend on the size, so
/// text breaks at the same places in any window.
class Fonts {
public:
    /// Glyphs are drawn for this many positions of the pen within a pixel.
    static constexpr int PHASES = 4;
    static constexpr float LINE_HEIGHT = 1.22f;
    /// From the top of a line; it puts capitals in the line's middle.
    static constexpr float BASELINE = 0.974f;

    /// Throws `FatalError` when a font is not installed.
    static void Open();
    static void Close();

    static bool HasGlyph(char32_t character);

    /// How far the pen moves from `character` to `next`, kerning included.
    static float Advance(FontWeight weight, char32_t character, char32_t next);

    /// `size` is the em in `PHASES`ths of a pixel.
    static GlyphBitmap Render(FontWeight weight, char32_t character, int size, int phase);
};

}  // namespace Velmor
