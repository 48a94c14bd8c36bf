#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace Velmor {
class Text;
}

namespace Velmor::Testing {

/// Draws the screen in memory as a window of so many pixels does. Layout is the same in any window, but glyphs are
/// drawn at the window's pixel size and snapped to its pixels, so that where their ink lands differs a little from one
/// size to another: a line that clears a button by a pixel in one window may touch it in a smaller one.
class WindowPixels {
public:
    WindowPixels(int width, int height) : _width(width), _height(height) {}

    /// "400 x 700".
    std::string Name() const;

    struct DrawnText {
        const Text* Shown;
        /// Round the ink of its glyphs, in the screen's units.
        Rect Ink;
    };

    /// Every text that draws a glyph, from back to front.
    std::vector<DrawnText> DrawTexts() const;

    /// Each text whose ink leaves the inside of the nearest plate that holds it (a card, a button's face, a strip:
    /// within that plate's padding), or comes within a pixel of a widget beside it in a row or column on the way up
    /// to that plate, or, with no plate, passes the screen's sides. A line each, with the term and the bounds.
    std::vector<std::string> Misfits() const;

    bool SavePng(const std::filesystem::path& path) const;

private:
    /// The size of a pixel in the screen's units.
    float Pixel() const;

    int _width;
    int _height;
};

}  // namespace Velmor::Testing
