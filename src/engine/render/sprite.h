#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "engine/geometry.h"
#include "engine/render/bitmap.h"
#include "platform/codec/picture_decoder.h"

namespace Velmor {

/// A drawing that can be made into pixels at any size, or a photograph that has one size only.
class Picture : public DecodedPicture {
public:
    /// The packaged "art/<name>.svg", read once. Throws `FatalError` if it is missing or is no picture.
    static std::shared_ptr<const Picture> Load(std::string_view name);

    /// Decodes a PNG or JPEG file from outside; none if it is anything else.
    static std::shared_ptr<const Picture> Decode(ByteSpan file);

    std::uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    Vec2 Size() const { return _size; }
    bool IsScalable() const { return !_svg.empty(); }

    /// A drawing comes out `width` pixels wide, give or take one.
    Bitmap Rasterize(int width) const;
    /// The pixels of `Rasterize(width)`, wide and high: a photograph's are its own.
    std::pair<int, int> PixelSize(int width) const;
    /// `count` rows of `Rasterize(width)` from `top` down, made on their own.
    Bitmap Rasterize(int width, int top, int count) const;
    /// Whether it takes little longer to make in bands of rows than whole. A drawing is read afresh for each band,
    /// which for a long one takes longer than rasterising the band.
    bool MakesQuicklyInBands() const { return _svg.size() <= LONGEST_QUICK_TO_READ; }

private:
    static constexpr std::size_t LONGEST_QUICK_TO_READ = 8 << 10;
    static inline std::uint32_t _lastId = 0;

    std::uint32_t _id = ++_lastId;
    std::string _name;
    Vec2 _size;
    /// What of the drawing's own space its size shows: left, top, width and height.
    std::array<float, 4> _view{};
    std::string _svg;
    Bitmap _photograph;
};

/// What an `Image` shows: nothing, a picture, or copies of one on a grid. It is cheap to copy.
class Sprite {
public:
    Sprite() = default;

    /// A packaged picture by name, such as "icons/money".
    Sprite(std::string_view name) : Sprite(Picture::Load(name)) {}
    Sprite(const char* name) : Sprite(std::string_view(name)) {}
    Sprite(const std::string& name) : Sprite(std::string_view(name)) {}
    explicit Sprite(std::shared_ptr<const Picture> picture);

    /// A copy of the picture at each of `cells`, counted in its own width and height. The sprite is the box round them.
    static Sprite Tiles(std::string_view name, std::span<const Vec2> cells);

    explicit operator bool() const { return _picture != nullptr; }
    bool operator==(const Sprite&) const = default;

    const Picture& GetPicture() const { return *_picture; }
    std::string_view Name() const { return _picture ? _picture->Name() : std::string_view(); }
    Vec2 Size() const { return _size; }

    /// Where the copies lie, in shares of the sprite's size.
    std::span<const Rect> Pieces() const;

private:
    std::shared_ptr<const Picture> _picture;
    std::shared_ptr<const std::vector<Rect>> _tiles;
    Vec2 _size;
};

}  // namespace Velmor
