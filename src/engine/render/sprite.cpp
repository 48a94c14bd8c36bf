#include "engine/render/sprite.h"

#include <charconv>
#include <map>

#include <SDL_image.h>

#include "base/fatal_error.h"
#include "base/format.h"
#include "engine/render/sdl.h"
#include "platform/storage/packaged_files.h"

namespace Velmor {
namespace {

SdlPointer<SDL_RWops> Stream(ByteSpan bytes) {
    return SdlPointer<SDL_RWops>(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

/// A number among the attributes of the drawing's outermost element, or 0.
float RootAttribute(std::string_view svg, std::string_view name) {
    const auto start = svg.find("<svg");
    if (start == std::string_view::npos) return 0;
    const std::string_view tag = svg.substr(start, svg.find('>', start) - start);
    const std::string lead = Format(" {0}=\"", name);
    const auto at = tag.find(lead);
    float value = 0;
    if (at != std::string_view::npos) std::from_chars(tag.data() + at + lead.size(), tag.data() + tag.size(), value);
    return value;
}

}  // namespace

std::shared_ptr<const Picture> Picture::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;

    const std::string file = Format("art/{0}.svg", name);
    auto picture = std::make_shared<Picture>();
    picture->_name = name;
    picture->_svg = PackagedFiles::Require(file);
    picture->_size = {RootAttribute(picture->_svg, "width"), RootAttribute(picture->_svg, "height")};
    if (picture->_size.X <= 0 || picture->_size.Y <= 0) {
        throw FatalError(Format("The game's file {0} is not a picture with a width and a height.", file));
    }
    return loaded[picture->_name] = picture;
}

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

Bitmap Picture::Rasterize(int width) const {
    if (!IsScalable()) return _photograph;
    return ToBitmap(SdlPointer<SDL_Surface>(IMG_LoadSizedSVG_RW(Stream(AsBytes(_svg)).get(), width, 0)));
}

Sprite::Sprite(std::shared_ptr<const Picture> picture)
    : _picture(std::move(picture)), _size(_picture ? _picture->Size() : Vec2{}) {}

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

std::span<const Rect> Sprite::Pieces() const {
    static constexpr Rect WHOLE[]{{{0, 0}, {1, 1}}};
    if (!_picture) return {};
    return _tiles ? std::span<const Rect>(*_tiles) : WHOLE;
}

}  // namespace Velmor
