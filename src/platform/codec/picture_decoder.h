#pragma once

#include <functional>
#include <memory>

#include "base/bytes.h"

namespace Velmor {

/// A PNG or JPEG file from outside, decoded into something that can be drawn. Only the engine has an image library,
/// so what it decodes derives from this.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
};

/// The way to decode picture files from outside. The engine puts it here when it starts; a program without an engine
/// has none. Main thread only.
class PictureDecoder {
public:
    /// Null for a file that does not decode.
    using Decode = std::function<std::shared_ptr<const DecodedPicture>(ByteSpan file)>;

    static void Set(Decode decode) { Slot() = std::move(decode); }
    static bool IsSet() { return static_cast<bool>(Slot()); }
    static std::shared_ptr<const DecodedPicture> Run(ByteSpan file) { return Slot() ? Slot()(file) : nullptr; }

private:
    static Decode& Slot() {
        static Decode decode;
        return decode;
    }
};

}  // namespace Velmor
