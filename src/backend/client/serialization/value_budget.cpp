/*
 * Settles a budget with its pool: SpendShared takes bytes from both, and the destructor gives back
 * what was taken.
 */
#include "backend/client/serialization/value_budget.h"

#include <string>

namespace Velmor {

ValueBudget::~ValueBudget() {
    if (_pool) _pool->_left += _taken;
}

void ValueBudget::SpendShared(std::size_t bytes) {
    bool granted = bytes <= _left;
    if (granted && _pool) {
        std::size_t left = _pool->_left.load();
        // A failed exchange reloads `left`, so the check runs again on what other threads have
        // left.
        do {
            granted = bytes <= left;
        } while (granted && !_pool->_left.compare_exchange_weak(left, left - bytes));
        if (granted) _taken += bytes;
    }
    if (!granted) {
        // Refuses each later count of one byte or more as well.
        _left = 0;
        throw Exceeded("The data builds more than " + std::to_string(MAX_BYTES >> 20) + " MB of values");
    }
    _left -= bytes;
}

}  // namespace Velmor
