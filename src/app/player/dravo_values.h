#pragma once

#include "backend/client/serialization/dravo_object.h"
#include "platform/codec/plain_value.h"

// The framework and the back-end library know nothing of each other. These carry values between them.

namespace Velmor {

PlainValue ToPlain(const DravoValue& value);
PlainMap ToPlain(const DravoObject& object);

DravoValue ToDravo(const PlainValue& value);

/// For one, what `Config::GetDravoConfig` gives into what `DravoConfig::Initialize` takes.
DravoObject ToDravo(const PlainMap& map);

}  // namespace Velmor
