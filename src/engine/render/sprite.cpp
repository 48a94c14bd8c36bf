/*
 * Loads pictures and turns them into pixels. A packaged SVG is kept as text and rasterised anew
 * for each request, whole or as a band of rows, while a PNG or JPEG is decoded once and keeps its
 * size. The size and view read from the root tag at loading serve later to work out pixel sizes
 * and to rewrite that tag for a band. Sprites share a picture and say where its copies lie.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <SDL_image.h>

#include "base/fatal_error.h"
#include "base/format.h"
#include "engine/render/sdl.h"
#include "platform/storage/packaged_files.h"

namespace Velmor {
namespace {

// The stream reads the bytes where they lie, so they must outlive it. SDL gives null for an empty
// span.
SdlPointer<SDL_RWops> Stream(ByteSpan bytes) {
    return SdlPointer<SDL_RWops>(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

/// The drawing's outermost element, from "<svg" to its closing bracket, or nothing.
std::string_view RootTag(std::string_view svg) {
    // Without "<svg", `start` is `npos`, and a search from there finds nothing either, so checking
    // `end` covers both. The closing bracket itself is left out of the result.
    const auto start = svg.find("<svg");
    const auto end = svg.find('>', start);
    return end == std::string_view::npos ? std::string_view() : svg.substr(start, end - start);
}

/// Where an attribute of the root's lies, from the space before its name to its closing quote, or nothing.
std::pair<std::size_t, std::size_t> FindAttribute(std::string_view tag, std::string_view name) {
    // The space in front keeps "width" from matching inside "stroke-width". In `<svg width="24"`
    // the result is {4, 11}.
    const std::string lead = Format(" {0}=\"", name);
    const auto at = tag.find(lead);
    const auto end = at == std::string_view::npos ? at : tag.find('"', at + lead.size());
    // With a length of 0, erasing this range does nothing, so a caller that removes attributes
    // need not check for a missing one.
    if (end == std::string_view::npos) return {0, 0};
    return {at, end + 1 - at};
}

/// Up to `N` numbers of an attribute of the root's; those missing are 0.
template <std::size_t N>
std::array<float, N> RootNumbers(std::string_view svg, std::string_view name) {
    const std::string_view tag = RootTag(svg);
    const auto [at, length] = FindAttribute(tag, name);
    std::array<float, N> numbers{};
    if (length == 0) return numbers;
    // Between the quotes.
    const char* next = tag.data() + at + name.size() + 3;
    const char* const end = tag.data() + at + length - 1;
    // Reading stops at the first character that is not part of a number, so "24px" gives 24. After
    // a failure the rest keep their 0.
    for (float& number : numbers) {
        while (next < end && (*next == ' ' || *next == ',')) ++next;
        const auto [after, error] = std::from_chars(next, end, number);
        if (error != std::errc()) break;
        next = after;
    }
    return numbers;
}

}  // namespace

// Callers share one picture for each name, kept until the program ends. It enters the map only
// after the checks below, so a failed load leaves nothing behind.
std::shared_ptr<const Picture> Picture::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;

    const std::string file = Format("art/{0}.svg", name);
    auto picture = std::make_shared<Picture>();
    picture->_name = name;
    picture->_svg = PackagedFiles::Require(file);
    picture->_size = {RootNumbers<1>(picture->_svg, "width")[0], RootNumbers<1>(picture->_svg, "height")[0]};
    if (picture->_size.X <= 0 || picture->_size.Y <= 0) {
        throw FatalError(Format("The game's file {0} is not a picture with a width and a height.", file));
    }
    picture->_view = RootNumbers<4>(picture->_svg, "viewBox");
    // Without a usable view the drawing's space is its size, one to one. Bands scale by the view's
    // height, so it must not stay 0.
    if (picture->_view[2] <= 0 || picture->_view[3] <= 0) picture->_view = {0, 0, picture->_size.X, picture->_size.Y};
    return loaded[picture->_name] = picture;
}

// The format tests put the stream back where it was, so the loaders start at the beginning. A file
// that fails to decode ends as an empty bitmap, and so as null.
std::shared_ptr<const Picture> Picture::Decode(ByteSpan file) {
    const auto stream = Stream(file);
    if (!stream) return nullptr;
    SdlPointer<SDL_Surface> surface;
    if (IMG_isPNG(stream.get())) surface.reset(IMG_LoadPNG_RW(stream.get()));
    if (!surface && IMG_isJPG(stream.get())) surface.reset(IMG_LoadJPG_RW(stream.get()));

    auto picture = std::make_shared<Picture>();
    picture->_photograph = ToBitmap(std::move(surface));
    picture->_size = {static_cast<float>(picture->_photograph.Width), static_cast<float>(picture->_photograph.Height)};
    return picture->_photograph.Pixels.empty() ? nullptr : picture;
}

// A height of 0 lets the rasteriser derive it from the width and the drawing's proportions. The
// temporary stream lasts until the call is over.
Bitmap Picture::Rasterize(int width) const {
    if (!IsScalable()) return _photograph;
    return ToBitmap(SdlPointer<SDL_Surface>(IMG_LoadSizedSVG_RW(Stream(AsBytes(_svg)).get(), width, 0)));
}

// A drawing of 30 by 20 at width 64 is 42.67 rows high, and so 43.
std::pair<int, int> Picture::PixelSize(int width) const {
    if (!IsScalable()) return {_photograph.Width, _photograph.Height};
    // As the rasteriser rounds.
    return {width, static_cast<int>(std::ceil(_size.Y * (static_cast<float>(width) / _size.X)))};
}

Bitmap Picture::Rasterize(int width, int top, int count) const {
    const auto [wide, high] = PixelSize(width);
    // Cut to the rows that exist: 10 rows from row 40 of 43 become 3, and a start at or beyond the
    // end gives none.
    count = std::min(count, high - top);
    if (top < 0 || count <= 0) return {};
    if (top == 0 && count == high) return Rasterize(width);

    if (!IsScalable()) {
        Bitmap rows(wide, count);
        // The photograph's rows follow one another and are as wide as the new bitmap's, so one
        // copy takes them all.
        std::copy_n(&_photograph.At(0, top), rows.Pixels.size(), rows.Pixels.data());
        return rows;
    }
    // The same drawing on a sheet `count` rows high, its view moved down by `top` rows. The sheet is a little short of
    // the last row, which the rasteriser rounds up to, and draws whole.
    const float scale = static_cast<float>(width) / _size.X;
    // For a drawing of 30 by 20 with the view 0 0 60 40, at width 60, `scale` and `viewPerUnit`
    // are both 2. Ten rows from row 20 then need a sheet 4.995 high, and a view that starts at 20
    // and is 9.99 high.
    const float viewPerUnit = _view[3] / _size.Y;
    const float sheet = (static_cast<float>(count) - 0.01f) / scale;
    const std::string_view root = RootTag(_svg);
    std::string band(root);
    // Each name is looked up in the shortened `band`, since every removal shifts what follows. The
    // old attributes must go, as a tag may not hold the same one twice.
    for (const char* name : {"width", "height", "viewBox"}) {
        const auto [at, length] = FindAttribute(band, name);
        band.erase(at, length);
    }
    band += Format(R"( width="{0}" height="{1}" viewBox="{2} {3} {4} {5}")", _size.X, sheet, _view[0],
                   _view[1] + static_cast<float>(top) / scale * viewPerUnit, _view[2], sheet * viewPerUnit);
    // `root` is a view into `_svg`, so the difference of the pointers is its offset. The rest
    // begins with the closing bracket, which ends the rewritten tag.
    band += std::string_view(_svg).substr(static_cast<std::size_t>(root.data() - _svg.data()) + root.size());

    Bitmap made = ToBitmap(SdlPointer<SDL_Surface>(IMG_LoadSizedSVG_RW(Stream(AsBytes(band)).get(), width, 0)));
    if (made.Width == wide && made.Height == count) return made;
    // Rounding can still make the band a little larger or smaller. Callers get the size that
    // `PixelSize` promises, with as much of the band as fits.
    Bitmap rows(wide, count);
    for (int y = 0; y < std::min(count, made.Height); ++y) {
        std::copy_n(&made.At(0, y), std::min(wide, made.Width), &rows.At(0, y));
    }
    return rows;
}

Sprite::Sprite(std::shared_ptr<const Picture> picture)
    : _picture(std::move(picture)), _size(_picture ? _picture->Size() : Vec2{}) {}

// Cells (0, 0) and (2, 0) make a box 3 wide and 1 high, so the pieces are a third wide and start
// at 0 and 2/3. With a picture of 20 by 10 the sprite is 60 by 10. Cells may be negative, since
// they are counted from the box's corner.
Sprite Sprite::Tiles(std::string_view name, std::span<const Vec2> cells) {
    if (cells.empty()) return {};
    const auto cellAt = [](Vec2 corner) { return Rect{corner, corner + Vec2{1, 1}}; };
    Rect box = cellAt(cells.front());
    for (const Vec2 cell : cells) box = box.Union(cellAt(cell));

    const Vec2 share{1 / box.Width(), 1 / box.Height()};
    auto tiles = std::make_shared<std::vector<Rect>>();
    for (const Vec2 cell : cells) tiles->push_back(Rect{{}, share}.Moved((cell - box.Min) * share));

    Sprite sprite(name);
    sprite._size = sprite._size * box.Size();
    sprite._tiles = std::move(tiles);
    return sprite;
}

// The span points into the sprite's tiles or at the constant, so it must not outlive the last
// sprite that shares those tiles.
std::span<const Rect> Sprite::Pieces() const {
    static constexpr Rect WHOLE[]{{{0, 0}, {1, 1}}};
    if (!_picture) return {};
    return _tiles ? std::span<const Rect>(*_tiles) : WHOLE;
}

}  // namespace Velmor
