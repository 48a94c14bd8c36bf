#include "framework/scheduler/routine.h"

namespace Velmor {

Routine& Routine::operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
}

Routine::~Routine() {
    if (_frame) _frame.destroy();
}

bool Routine::IsOrphaned() const {
    const auto& owner = _frame.promise()._owner;
    return owner && !owner->Alive();
}

std::optional<Routine::Wait> Routine::Step() {
    promise_type& promise = _frame.promise();
    const auto pin = promise._owner ? promise._owner->Pin() : nullptr;
    _frame.resume();

    if (promise._error) std::rethrow_exception(promise._error);
    if (_frame.done()) return std::nullopt;
    return std::exchange(promise._wait, {});
}

}  // namespace Velmor
