#include "base/signal.h"

#include <algorithm>

namespace Velmor {
namespace {

bool IsGone(const CallbackTarget& listener) {
    return !listener;
}

}  // namespace

bool ListenerList::Empty() const {
    return std::ranges::all_of(_listeners, IsGone);
}

// Dropping a strong listener can run a destructor that comes back to this list. So each change leaves the list whole
// before the old entries go.

void ListenerList::Clear() {
    const auto old = std::exchange(_listeners, {});
}

void ListenerList::Insert(const CallbackTarget& listener) {
    if (!listener || std::ranges::find(_listeners, listener) != _listeners.end()) return;
    if (_listeners.size() == _listeners.capacity()) Erase({});
    _listeners.push_back(listener);
}

void ListenerList::Erase(const CallbackTarget& listener) {
    const auto old = _listeners;
    std::erase_if(_listeners, [&](const CallbackTarget& entry) { return IsGone(entry) || entry == listener; });
}

}  // namespace Velmor
