#include "backend/client/web_image.h"

namespace Velmor::Utils {
namespace {

using namespace std::string_view_literals;

/// The signature, and the length and name of the header chunk, which must come first.
constexpr std::string_view PNG_START = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
constexpr std::string_view JPEG_START = "\xFF\xD8"sv;

struct Size {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};

Size ReadPngSize(ByteReader in) {
    return {in.Big<std::uint32_t>(), in.Big<std::uint32_t>()};
}

bool StartsJpegFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// A decoder would read these without a length and so find another frame header than we do.
bool IsBareJpegMarker(std::uint8_t marker) {
    return marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA);
}

Size ReadJpegSize(ByteReader in) {
    while (in.Byte() == 0xFF) {
        while (in.Peek() == 0xFF) in.Byte();
        const std::uint8_t marker = in.Byte();
        const std::size_t length = in.Big<std::uint16_t>();
        if (IsBareJpegMarker(marker) || length < 2) break;

        ByteReader segment(in.Take(length - 2));
        if (!StartsJpegFrame(marker)) continue;
        segment.Byte();  // The precision.
        const auto height = segment.Big<std::uint16_t>();
        return {segment.Big<std::uint16_t>(), height};
    }
    return {};
}

Size ReadSize(ByteSpan file) {
    try {
        if (AsText(file).starts_with(PNG_START)) return ReadPngSize(ByteReader(file.subspan(PNG_START.size())));
        if (AsText(file).starts_with(JPEG_START)) return ReadJpegSize(ByteReader(file.subspan(JPEG_START.size())));
    } catch (const MalformedData&) {
        // A file that ends inside its header has no size.
    }
    return {};
}

}  // namespace

std::optional<WebImage> WebImage::FromFile(Bytes file) {
    const auto [width, height] = ReadSize(file);
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
    return WebImage{std::move(file), static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace Velmor::Utils
