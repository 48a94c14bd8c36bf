#include "backend/client/serialization/value_budget.h"

#include <cstdint>
#include <string>

namespace Velmor {
namespace {

/// The allocator's own header, and its rounding up.
constexpr std::size_t HEAP_OVERHEAD = 16;
/// Also the counts that sit beside an object or list made shared.
constexpr std::size_t SHARED_OVERHEAD = 16 + HEAP_OVERHEAD;
/// A text this long or shorter lives inside its string.
constexpr std::size_t SHORT_TEXT = 15;

// A list or map that grows by doubling holds up to twice the room that it uses, and a large map keeps an index of up
// to eight slots an entry.
constexpr std::size_t LIST_SLOT = 2 * sizeof(DravoValue);
constexpr std::size_t MAP_SLOT = 2 * sizeof(DravoObject::Entry) + 8 * sizeof(std::uint32_t);

std::size_t HeapOfText(std::size_t size) {
    return size > SHORT_TEXT ? size + 1 + HEAP_OVERHEAD : 0;
}

/// What the value holds outside itself, but for nested objects and lists, which are counted where they are made.
std::size_t HeapOf(const DravoValue& value) {
    if (const auto* text = value.As<std::string>()) return HeapOfText(text->size());
    if (const auto* bytes = value.As<DravoValue::BytesPtr>()) return sizeof(Bytes) + SHARED_OVERHEAD + (*bytes)->size();
    return 0;
}

}  // namespace

void ValueBudget::CountObject() {
    Spend(sizeof(DravoObject) + SHARED_OVERHEAD);
}

void ValueBudget::CountList() {
    Spend(sizeof(DravoList) + SHARED_OVERHEAD);
}

void ValueBudget::CountRoom(std::size_t count, bool inMap) {
    Spend(count * (inMap ? sizeof(DravoObject::Entry) : sizeof(DravoValue)));
}

void ValueBudget::CountItem(const DravoValue& value) {
    Spend(LIST_SLOT + HeapOf(value));
}

void ValueBudget::CountEntry(std::string_view key, const DravoValue& value) {
    Spend(MAP_SLOT + HeapOfText(key.size()) + HeapOf(value));
}

ValueBudget::~ValueBudget() {
    if (_pool) _pool->_left += _taken;
}

void ValueBudget::Spend(std::size_t bytes) {
    bool granted = bytes <= _left;
    if (granted && _pool) {
        std::size_t left = _pool->_left.load();
        do {
            granted = bytes <= left;
        } while (granted && !_pool->_left.compare_exchange_weak(left, left - bytes));
        if (granted) _taken += bytes;
    }
    if (!granted) {
        _left = 0;
        throw Exceeded("The data builds more than " + std::to_string(MAX_BYTES >> 20) + " MB of values");
    }
    _left -= bytes;
}

}  // namespace Velmor
