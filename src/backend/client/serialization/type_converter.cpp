#include "backend/client/serialization/type_converter.h"

#include "base/format.h"
#include "base/type_name.h"

namespace Velmor {
namespace {

std::string KindOf(const DravoValue& value) {
    return value.Visit([](const auto& held) { return TypeName(typeid(held)); });
}

}  // namespace

// The value itself stays out of the message: it may be a secret.
ConversionError::ConversionError(const DravoValue& value, const std::type_info& target)
    : std::runtime_error(Format("A value of type {0} does not convert to {1}", KindOf(value), TypeName(target))) {}

}  // namespace Velmor
