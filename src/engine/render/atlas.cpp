#include "engine/render/atlas.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/sdl.h"

namespace Velmor {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int LARGEST_ON_PAGE = 200;
constexpr std::size_t PAGE_PIXELS = std::size_t{PAGE_SIDE} * PAGE_SIDE;
constexpr std::size_t NO_PAGE = SIZE_MAX;
constexpr int FRAMES_KEPT_UNUSED = 600;
// A large bitmap is made in bands of about this many pixels.
constexpr int BAND_PIXELS = 1 << 16;
// What was drawn in the last second is in use. Most of a full page is not: earlier sizes of what grew, and what only
// another screen shows. So the least drawn page is emptied for what is new, and a page is added only when three
// quarters of each are in use, since emptying one then would leave room that is soon filled again. Every page costs
// the driver all its pixels however little of it is drawn, and a second page splits what is drawn together into
// batches that take turns between the two.
constexpr int FRAMES_IN_USE = 60;
constexpr double MOST_IN_USE_TO_EMPTY = 0.75;

void Upload(SDL_Texture* texture, const SDL_Rect& place, const Rgba* pixels, int rowLength) {
    SDL_UpdateTexture(texture, &place, pixels, rowLength * static_cast<int>(sizeof(Rgba)));
}

void Upload(SDL_Texture* texture, int left, int top, const Bitmap& bitmap) {
    Upload(texture, {left, top, bitmap.Width, bitmap.Height}, bitmap.Pixels.data(), bitmap.Width);
}

/// The bitmap with its edge repeated all round, so that filtering at the edge picks up no neighbour. The edge goes up
/// apart from the rest, so that the bitmap is not copied.
void UploadPadded(SDL_Texture* texture, int left, int top, const Bitmap& bitmap) {
    const int width = bitmap.Width;
    const int height = bitmap.Height;
    Upload(texture, left + 1, top + 1, bitmap);
    // A column is read down the bitmap's rows.
    Upload(texture, {left, top + 1, 1, height}, &bitmap.At(0, 0), width);
    Upload(texture, {left + width + 1, top + 1, 1, height}, &bitmap.At(width - 1, 0), width);
    std::vector<Rgba> row(width + 2);
    for (const auto& [from, to] : {std::pair{0, top}, std::pair{height - 1, top + height + 1}}) {
        const Rgba* source = &bitmap.At(0, from);
        row.front() = source[0];
        std::copy_n(source, width, row.begin() + 1);
        row.back() = source[width - 1];
        Upload(texture, {left, to, width + 2, 1}, row.data(), width + 2);
    }
}

}  // namespace

Atlas::Atlas(SDL_Renderer* renderer) : _renderer(renderer) {}

Atlas::~Atlas() = default;

const AtlasRegion* Atlas::Find(std::uint64_t key) {
    if (const auto found = _small.find(key); found != _small.end()) {
        found->second.LastUsed = _frame;
        return &found->second.Region;
    }
    const auto found = _large.find(key);
    if (found == _large.end()) return nullptr;
    found->second.LastUsed = _frame;
    return &found->second.Region;
}

const AtlasRegion& Atlas::Add(std::uint64_t key, int width, int height, const MakeRows& make, std::uint64_t subject,
                              bool inBands) {
    if (std::max(width, height) <= LARGEST_ON_PAGE) return Add(key, make(0, height));

    _pixelsMade += static_cast<std::size_t>(width) * height;
    const auto texture = CreateLargeTexture(width, height);
    const int band = inBands ? std::max(BAND_PIXELS / width, 1) : height;
    for (int top = 0; top < height; top += band) {
        const Bitmap rows = make(top, std::min(band, height - top));
        // What cannot be made is not drawn, as an empty bitmap is not.
        if (rows.Width != width) return (_small[key] = {{}, NO_PAGE, _frame}).Region;
        Upload(texture.get(), 0, top, rows);
    }
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    return (_large[key] = {{texture.get(), {{0, 0}, {1, 1}}, size, {}}, texture, subject, _frame}).Region;
}

const AtlasRegion& Atlas::Add(std::uint64_t key, const Bitmap& bitmap, Vec2 bearing) {
    if (bitmap.Pixels.empty()) return (_small[key] = {{}, NO_PAGE, _frame}).Region;
    _pixelsMade += bitmap.Pixels.size();

    const Vec2 size{static_cast<float>(bitmap.Width), static_cast<float>(bitmap.Height)};
    if (std::max(bitmap.Width, bitmap.Height) > LARGEST_ON_PAGE) {
        const auto texture = CreateLargeTexture(bitmap.Width, bitmap.Height);
        Upload(texture.get(), 0, 0, bitmap);
        return (_large[key] = {{texture.get(), {{0, 0}, {1, 1}}, size, bearing}, texture, 0, _frame}).Region;
    }

    const int paddedWidth = bitmap.Width + 2;
    const int paddedHeight = bitmap.Height + 2;
    const Place place = PlaceFor(paddedWidth, paddedHeight);
    if (!place.On) {
        // The pages were drawn from in this frame, so none can be emptied before the next.
        _wantsRoom = true;
        static const AtlasRegion none;
        return none;
    }
    const int left = place.On->Skyline[place.First].Left;
    UploadPadded(place.On->Texture.get(), left, place.Top, bitmap);
    Fill(*place.On, place, paddedWidth, paddedHeight);
    const Vec2 corner{left + 1.0f, place.Top + 1.0f};
    const auto page = static_cast<std::size_t>(place.On - _pages.data());
    return (_small[key] = {{place.On->Texture.get(), {corner / PAGE_SIDE, (corner + size) / PAGE_SIDE}, size, bearing},
                           page,
                           _frame})
        .Region;
}

std::shared_ptr<SDL_Texture> Atlas::CreateLargeTexture(int width, int height) {
    if (PixelsOffPages() + static_cast<float>(width) * static_cast<float>(height) > _largeShare) {
        // What the last frame drew is likely to be drawn again later in this one.
        std::erase_if(_large, [&](const auto& item) { return _frame - item.second.LastUsed > 1; });
    }
    return CreateTexture(width, height);
}

void Atlas::Tidy(std::size_t maxPixels) {
    if (std::exchange(_wantsRoom, false)) EmptyLeastDrawnPage();
    if (_pages.size() * PAGE_PIXELS > maxPixels) Clear();

    // A picture that has grown or shrunk to a new size is seldom drawn again at the size that it left.
    std::unordered_set<std::uint64_t> drawn;
    for (const auto& [key, entry] : _large) {
        if (entry.Subject != 0 && entry.LastUsed == _frame) drawn.insert(entry.Subject);
    }
    _largeShare = static_cast<float>(maxPixels / 8);
    const int framesKept = PixelsOffPages() > _largeShare ? 0 : FRAMES_KEPT_UNUSED;
    std::erase_if(_large, [&](const auto& item) {
        const LargeBitmap& entry = item.second;
        return _frame - entry.LastUsed > (drawn.contains(entry.Subject) ? 0 : framesKept);
    });
    ++_frame;
}

float Atlas::PixelsOffPages() const {
    float pixels = 0;
    for (const auto& [key, entry] : _large) pixels += entry.Region.Size.X * entry.Region.Size.Y;
    return pixels;
}

void Atlas::Clear() {
    _small.clear();
    _large.clear();
    _pages.clear();
}

std::shared_ptr<SDL_Texture> Atlas::CreateTexture(int width, int height) {
    SdlPointer<SDL_Texture> texture(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

Atlas::Place Atlas::PlaceFor(int width, int height) {
    // The lowest place on any page, and of two as low the narrower step, so that wide runs stay for wide bitmaps.
    Place best;
    int bestBottom = PAGE_SIDE + 1;
    int bestWidth = 0;
    for (Page& page : _pages) {
        const std::vector<Step>& skyline = page.Skyline;
        for (std::size_t first = 0; first < skyline.size(); ++first) {
            if (skyline[first].Left + width > PAGE_SIDE) break;
            int top = 0;
            for (std::size_t step = first; step < skyline.size() && skyline[step].Left < skyline[first].Left + width;
                 ++step) {
                top = std::max(top, skyline[step].Bottom);
            }
            const int bottom = top + height;
            if (bottom < bestBottom || (bottom == bestBottom && skyline[first].Width < bestWidth)) {
                best = {&page, first, top};
                bestBottom = bottom;
                bestWidth = skyline[first].Width;
            }
        }
    }
    if (bestBottom <= PAGE_SIDE) return best;
    if (!_pages.empty() && (_wantsRoom || LeastDrawnPage().second < MOST_IN_USE_TO_EMPTY)) return {};
    Page& page = _pages.emplace_back(Page{CreateTexture(PAGE_SIDE, PAGE_SIDE), {{0, PAGE_SIDE, 0}}});
    return {&page, 0, 0};
}

std::pair<std::size_t, double> Atlas::LeastDrawnPage() const {
    std::vector<double> inUse(_pages.size());
    for (const auto& [key, entry] : _small) {
        if (entry.Page == NO_PAGE || _frame - entry.LastUsed > FRAMES_IN_USE) continue;
        inUse[entry.Page] += (entry.Region.Size.X + 2) * (entry.Region.Size.Y + 2) / PAGE_PIXELS;
    }
    const auto least = std::ranges::min_element(inUse);
    return {static_cast<std::size_t>(least - inUse.begin()), least == inUse.end() ? 1.0 : *least};
}

void Atlas::EmptyLeastDrawnPage() {
    if (_pages.empty()) return;
    const std::size_t page = LeastDrawnPage().first;
    std::erase_if(_small, [&](const auto& item) { return item.second.Page == page; });
    _pages[page].Skyline = {{0, PAGE_SIDE, 0}};
}

void Atlas::Fill(Page& page, const Place& place, int width, int height) {
    std::vector<Step>& skyline = page.Skyline;
    const int left = skyline[place.First].Left;
    const int right = left + width;
    auto covered = skyline.begin() + static_cast<std::ptrdiff_t>(place.First);
    auto end = covered;
    while (end != skyline.end() && end->Left + end->Width <= right) ++end;
    if (end != skyline.end() && end->Left < right) {
        end->Width -= right - end->Left;
        end->Left = right;
    }
    const auto filled = skyline.insert(skyline.erase(covered, end), Step{left, width, place.Top + height});

    // Neighbours that end on the same row become one step.
    if (const auto next = filled + 1; next != skyline.end() && next->Bottom == filled->Bottom) {
        filled->Width += next->Width;
        skyline.erase(next);
    }
    if (filled != skyline.begin() && (filled - 1)->Bottom == filled->Bottom) {
        (filled - 1)->Width += filled->Width;
        skyline.erase(filled);
    }
}

}  // namespace Velmor
