/*
 * Holds one pending fatal error under a mutex, so that any thread can report it and another throw
 * it.
 */
#include "base/fatal_error.h"

#include <mutex>
#include <optional>
#include <utility>

namespace Velmor {
namespace {

std::mutex mutex;
std::optional<FatalError> reported;

}  // namespace

void FatalError::Report() const {
    const std::scoped_lock lock(mutex);
    if (!reported) reported = *this;
}

void FatalError::ThrowIfReported() {
    const std::scoped_lock lock(mutex);
    // Emptied before the throw, so it surfaces once.
    if (reported) throw *std::exchange(reported, std::nullopt);
}

}  // namespace Velmor
