#include "engine/render/fonts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "base/fatal_error.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/render/sdl.h"

namespace Velmor {
namespace {

constexpr int MEASURING_SIZE = 256;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// An installed font, and the package that installs it.
struct FontFile {
    std::string Path;
    int Index = 0;
    const char* Package = "";
};

/// Throws `FatalError` when no installed font matches `pattern`.
FontFile Find(FcConfig* config, const char* pattern, const char* package) {
    const Owned<FcPattern> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
    const Owned<FcObjectSet> fields(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr), FcObjectSetDestroy);
    const Owned<FcFontSet> found(FcFontList(config, wanted.get(), fields.get()), FcFontSetDestroy);
    FcChar8* file = nullptr;
    int index = 0;
    if (found && found->nfont > 0) {
        FcPatternGetString(found->fonts[0], FC_FILE, 0, &file);
        FcPatternGetInteger(found->fonts[0], FC_INDEX, 0, &index);
    }
    if (!file) throw FatalError(Format("A font that the game needs is missing: install {0}.", package));
    return {reinterpret_cast<const char*>(file), index, package};
}

/// A glyph drawn large, as the font library draws it: how much of each pixel it covers, and where its upper left
/// corner lies from the pen on the baseline.
struct Coverage {
    SdlPointer<SDL_Surface> Surface;
    int Left = 0;
    int Above = 0;

    int Width() const { return Surface ? Surface->w : 0; }
    int Height() const { return Surface ? Surface->h : 0; }
    std::uint8_t At(int x, int y) const {
        return static_cast<const std::uint8_t*>(Surface->pixels)[static_cast<std::ptrdiff_t>(y) * Surface->pitch + x];
    }
};

/// One font file, opened once: its tables and outlines take far more memory than a second size would save in time.
/// Measuring is done at one size and drawing at many, so the size changes whenever the work changes from one to the
/// other, which throws away only what SDL_ttf keeps of its last glyphs.
class Face {
public:
    explicit Face(const FontFile& file) {
        _font.reset(TTF_OpenFontIndex(file.Path.c_str(), MEASURING_SIZE, file.Index));
        if (!_font) throw FatalError(Format("A font that the game needs is missing: install {0}.", file.Package));
        TTF_SetFontHinting(_font.get(), TTF_HINTING_NONE);
    }

    bool Has(char32_t character) const { return TTF_GlyphIsProvided32(_font.get(), character); }

    /// Measured between spaces, where no overhang counts.
    int Width(std::u32string_view text) {
        Resize(MEASURING_SIZE);
        int width = 0;
        TTF_SizeUTF8(_font.get(), (' ' + EncodeUtf8(text) + ' ').c_str(), &width, nullptr);
        return width;
    }

    Coverage Render(char32_t character, int size) {
        Resize(size);
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(_font.get(), character, &left, nullptr, nullptr, &top, nullptr);
        // Shaded white on black, a pixel's palette index is its coverage: a quarter of the bytes of a blended glyph,
        // with the same values as its alpha, and nothing to convert.
        SdlPointer<SDL_Surface> surface(
            TTF_RenderGlyph32_Shaded(_font.get(), character, {255, 255, 255, 255}, {0, 0, 0, 0}));
        return {std::move(surface), std::min(left, 0), std::max(top, TTF_FontAscent(_font.get()))};
    }

private:
    void Resize(int size) {
        if (std::exchange(_size, size) != size) TTF_SetFontSize(_font.get(), size);
    }

    Owned<TTF_Font> _font{nullptr, TTF_CloseFont};
    int _size = MEASURING_SIZE;
};

/// The game's faces. The Chinese one is opened when first asked for: most players never see it, and an open face
/// takes about a third of a megabyte.
class Library {
public:
    explicit Library(FcConfig* config)
        : Weights{Face(Find(config, "Inter:style=Medium:slant=0", "fonts-inter")),
                  Face(Find(config, "Inter:style=Bold:slant=0", "fonts-inter")),
                  Face(Find(config, "Inter:style=Extra Bold:slant=0", "fonts-inter"))},
          _chineseFile(Find(config, "WenQuanYi Micro Hei", "fonts-wqy-microhei")) {}

    Face& FaceFor(FontWeight weight, char32_t character) {
        Face& main = Weights[static_cast<int>(weight)];
        if (main.Has(character)) return main;
        if (!_chinese) _chinese.emplace(_chineseFile);
        return *_chinese;
    }

    bool IsChinese(const Face& face) const { return _chinese && &face == &*_chinese; }

    std::array<Face, 3> Weights;
    std::unordered_map<std::uint64_t, float> Advances;

private:
    FontFile _chineseFile;
    std::optional<Face> _chinese;
};

std::unique_ptr<Library> library;

int FloorDivide(int value, int divisor) {
    return (value >= 0 ? value : value - divisor + 1) / divisor;
}

/// Averages a glyph drawn `PHASES` times too large down to pixels, cut to its ink and one clear pixel round it.
/// `smear` thickens it by that many large pixels.
GlyphBitmap Shrink(const Coverage& large, int phase, int smear) {
    constexpr int N = Fonts::PHASES;
    int minX = large.Width(), minY = large.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < large.Height(); ++y) {
        for (int x = 0; x < large.Width(); ++x) {
            if (large.At(x, y) == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = y;
        }
    }
    if (maxX < 0) return {};

    const int shiftX = large.Left + phase;
    const int left = FloorDivide(minX + shiftX, N) - 1;
    const int top = FloorDivide(minY - large.Above, N) - 1;
    Bitmap small(FloorDivide(maxX + smear + shiftX, N) - left + 2, FloorDivide(maxY - large.Above, N) - top + 2);
    std::vector<int> sums(small.Pixels.size());
    for (int y = minY; y <= maxY; ++y) {
        const int row = (FloorDivide(y - large.Above, N) - top) * small.Width - left;
        for (int x = minX; x <= maxX + smear; ++x) {
            const int here = x <= maxX ? large.At(x, y) : 0;
            const int behind = x - smear >= minX ? large.At(x - smear, y) : 0;
            sums[row + FloorDivide(x + shiftX, N)] += std::max(here, behind);
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) small.Pixels[i].A = static_cast<std::uint8_t>(sums[i] / (N * N));
    return {std::move(small), left, -top};
}

}  // namespace

void Fonts::Open() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FatalError(Format("Cannot draw text: {0}.", TTF_GetError()));
    const Owned<FcConfig> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    library = std::make_unique<Library>(config.get());
}

void Fonts::Close() {
    library.reset();
    if (TTF_WasInit()) TTF_Quit();
}

bool Fonts::HasGlyph(char32_t character) {
    return library->FaceFor(FontWeight::Bold, character).Has(character);
}

float Fonts::Advance(FontWeight weight, char32_t character, char32_t next) {
    // Only letters and figures of the European scripts are kerned, which also keeps ligatures out of the measures.
    constexpr char32_t FIRST_UNKERNED = 0x500;
    if (character >= FIRST_UNKERNED || next >= FIRST_UNKERNED || next < ',') next = ' ';

    const std::uint64_t key = std::uint64_t(weight) << 48 | std::uint64_t(character) << 24 | next;
    const auto [entry, added] = library->Advances.try_emplace(key);
    if (added) {
        Face& face = library->FaceFor(weight, character);
        const std::u32string pair{character, next};
        entry->second = static_cast<float>(face.Width(pair) - face.Width(pair.substr(1))) / MEASURING_SIZE;
    }
    return entry->second;
}

GlyphBitmap Fonts::Render(FontWeight weight, char32_t character, int size, int phase) {
    Face& face = library->FaceFor(weight, character);
    // The Chinese font comes in one weight only.
    const int smear = library->IsChinese(face) && weight != FontWeight::Medium ? size / 28 : 0;
    return Shrink(face.Render(character, size), phase, smear);
}

}  // namespace Velmor
