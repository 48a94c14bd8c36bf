#pragma once

#include <atomic>
#include <cstddef>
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

    /// A new, empty map or list.
    void CountObject();
    void CountList();
    /// Room made for `count` entries or items ahead of them.
    void CountRoom(std::size_t count, bool inMap);
    /// A value as it goes into a list, or into a map under `key`.
    void CountItem(const DravoValue& value);
    void CountEntry(std::string_view key, const DravoValue& value);

private:
    void Spend(std::size_t bytes);

    std::size_t _left = MAX_BYTES;
    Pool* _pool = nullptr;
    std::size_t _taken = 0;
};

}  // namespace Velmor
