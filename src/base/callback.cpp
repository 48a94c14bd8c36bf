/*
 * Compares callbacks by method and object, or by shared stored function where no identity was set,
 * and pins both for calls.
 */
#include "base/callback.h"

namespace Velmor {

bool CallbackTarget::operator==(const CallbackTarget& other) const {
    const bool named = _identity != decltype(_identity){};
    return named ? _identity == other._identity && _life == other._life : _function == other._function;
}

std::pair<std::shared_ptr<void>, std::shared_ptr<Object>> CallbackTarget::Pin() const {
    return {_function, _life ? _life->Pin() : nullptr};
}

}  // namespace Velmor
