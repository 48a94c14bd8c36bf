#pragma once

#include <cstdint>
#include <vector>

namespace Velmor {

/// One pixel; the colour is not multiplied by the opacity.
struct Rgba {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 0;

    bool operator==(const Rgba&) const = default;
};

/// Pixels in memory, row by row from the top. A new one is clear white, which blends into any edge.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}

    Rgba& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    const Rgba& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

    int Width = 0;
    int Height = 0;
    std::vector<Rgba> Pixels;
};

}  // namespace Velmor
