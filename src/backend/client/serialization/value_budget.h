#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor {

/// What one document from outside may build. Its bytes are bounded where they arrive, but one byte of an empty map
/// stands for over a hundred bytes of objects and one of a small number for dozens. So every reader that builds values
/// counts here, roughly, what they take on the heap, and gives up on the document once that passes the limit.
class ValueBudget {
public:
    /// Many times what a real message or table builds, and little enough that no document within the byte limits
    /// can swell the game.
    static constexpr std::size_t MAX_BYTES = std::size_t{32} << 20;

    /// Thrown by the count that goes beyond the limit.
    class Exceeded : public MalformedData {
    public:
        using MalformedData::MalformedData;
    };

    /// One limit for documents that are read at the same time, on any thread, so that together they build no more
    /// than one of them may. What a document counted comes back when its budget goes.
    class Pool {
    public:
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

    private:
        friend ValueBudget;
        std::atomic<std::size_t> _left = MAX_BYTES;
    };

    ValueBudget() = default;
    explicit ValueBudget(Pool& pool) : _pool(&pool) {}
    ValueBudget(const ValueBudget&) = delete;
    ValueBudget& operator=(const ValueBudget&) = delete;
    ~ValueBudget();

    // A reader counts every value that it builds, so these are inline.

    /// A new, empty map or list.
    void CountObject() { Spend(sizeof(DravoObject) + SHARED_OVERHEAD); }
    void CountList() { Spend(sizeof(DravoList) + SHARED_OVERHEAD); }
    /// Room made for `count` entries or items ahead of them.
    void CountRoom(std::size_t count, bool inMap) {
        Spend(count * (inMap ? sizeof(DravoObject::Entry) : sizeof(DravoValue)));
    }
    /// A value as it goes into a list, or into a map under `key`.
    void CountItem(const DravoValue& value) { Spend(LIST_SLOT + HeapOf(value)); }
    void CountEntry(std::string_view key, const DravoValue& value) {
        Spend(MAP_SLOT + HeapOfText(key.size()) + HeapOf(value));
    }

private:
    /// The allocator's own header, and its rounding up.
    static constexpr std::size_t HEAP_OVERHEAD = 16;
    /// Also the counts that sit beside an object or list made shared.
    static constexpr std::size_t SHARED_OVERHEAD = 16 + HEAP_OVERHEAD;
    /// A text this long or shorter lives inside its string.
    static constexpr std::size_t SHORT_TEXT = 15;

    // A list or map that grows by doubling holds up to twice the room that it uses, and a large map keeps an index of
    // up to eight slots an entry.
    static constexpr std::size_t LIST_SLOT = 2 * sizeof(DravoValue);
    static constexpr std::size_t MAP_SLOT = 2 * sizeof(DravoObject::Entry) + 8 * sizeof(std::uint32_t);

    static std::size_t HeapOfText(std::size_t size) { return size > SHORT_TEXT ? size + 1 + HEAP_OVERHEAD : 0; }

    /// What the value holds outside itself, but for nested objects and lists, which are counted where they are made.
    static std::size_t HeapOf(const DravoValue& value) {
        if (const auto* text = value.As<std::string>()) return HeapOfText(text->size());
        if (const auto* bytes = value.As<DravoValue::BytesPtr>()) {
            return sizeof(Bytes) + SHARED_OVERHEAD + (*bytes)->size();
        }
        return 0;
    }

    void Spend(std::size_t bytes) {
        if (bytes > _left || _pool) [[unlikely]] {
            SpendShared(bytes);
            return;
        }
        _left -= bytes;
    }
    /// Also takes from the pool, and refuses.
    void SpendShared(std::size_t bytes);

    std::size_t _left = MAX_BYTES;
    Pool* _pool = nullptr;
    std::size_t _taken = 0;
};

}  // namespace Velmor
