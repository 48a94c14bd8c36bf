#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Velmor {

/// One pixel; the colour is not multiplied by the opacity.
struct Rgba {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 0;

    bool operator==(const Rgba&) const = default;
};

/// A bitmap's pixels: its own, or pixels that a library drew, taken over with whatever keeps them alive, so that a
/// picture as large as the screen is not held twice while it moves from the library to the graphics driver. A copy
/// always has pixels of its own.
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::size_t count)
        : _keeper(std::make_shared<Rgba[]>(count)), _data(static_cast<Rgba*>(_keeper.get())), _size(count) {}
    PixelBuffer(Rgba* pixels, std::size_t count, std::shared_ptr<void> keeper)
        : _keeper(std::move(keeper)), _data(pixels), _size(count) {}

    PixelBuffer(const PixelBuffer& other) : PixelBuffer(other._size) { std::copy_n(other._data, _size, _data); }
    PixelBuffer(PixelBuffer&& other) noexcept
        : _keeper(std::move(other._keeper)),
          _data(std::exchange(other._data, nullptr)),
          _size(std::exchange(other._size, 0)) {}
    PixelBuffer& operator=(PixelBuffer other) noexcept {
        std::swap(_keeper, other._keeper);
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        return *this;
    }

    Rgba* data() { return _data; }
    const Rgba* data() const { return _data; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Rgba& operator[](std::size_t at) { return _data[at]; }
    const Rgba& operator[](std::size_t at) const { return _data[at]; }
    Rgba* begin() { return _data; }
    Rgba* end() { return _data + _size; }
    const Rgba* begin() const { return _data; }
    const Rgba* end() const { return _data + _size; }

private:
    std::shared_ptr<void> _keeper;
    Rgba* _data = nullptr;
    std::size_t _size = 0;
};

/// Pixels in memory, row by row from the top. A new one is clear white, which blends into any edge.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}
    Bitmap(int width, int height, PixelBuffer pixels) : Width(width), Height(height), Pixels(std::move(pixels)) {}

    Rgba& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    const Rgba& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

    int Width = 0;
    int Height = 0;
    PixelBuffer Pixels;
};

}  // namespace Velmor
