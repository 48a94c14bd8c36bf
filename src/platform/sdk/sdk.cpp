/*
 * Remembers the slots in the order in which they were filled and empties them from the newest
 * back.
 */
#include "platform/sdk/sdk.h"

#include <vector>

namespace Velmor {
namespace {

std::vector<std::shared_ptr<void>*> slots;

}  // namespace

void Sdks::ReleaseAll() {
    while (!slots.empty()) {
        // Taken off the list before the reset: a destructor that runs there may track another
        // slot, which the loop then releases too.
        std::shared_ptr<void>& slot = *slots.back();
        slots.pop_back();
        slot.reset();
    }
}

void Sdks::Track(std::shared_ptr<void>& slot) {
    slots.push_back(&slot);
}

}  // namespace Velmor
