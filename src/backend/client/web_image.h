#pragma once

#include <optional>

#include "base/bytes.h"
#include "platform/codec/picture_decoder.h"

namespace Velmor::Utils {

/// A downloaded PNG or JPEG file whose header promises a size that is safe to decode. The engine does the decoding.
struct WebImage {
    static constexpr std::size_t MAX_BYTES = std::size_t{8} << 20;
    static constexpr int MAX_SIDE = 4096;

    /// None for any other kind of file, and for a picture that is empty or too large.
    static std::optional<WebImage> FromFile(Bytes file);

    Bytes File;
    int Width = 0;
    int Height = 0;
    /// What the engine made of the file; none in a program without an engine, which goes by the header alone.
    std::shared_ptr<const DecodedPicture> Picture;
};

}  // namespace Velmor::Utils
