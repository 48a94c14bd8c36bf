#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Velmor {

/// A map that keeps its entries in the order their keys first came, for wherever that order shows. Like a vector, it
/// moves its entries when it grows or shrinks. `Value` may be incomplete where the map is declared.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        Reserve(entries.size());
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool Contains(KeyView key) const { return IndexOf(key) != NONE; }

    const Value* Find(KeyView key) const {
        const std::size_t index = IndexOf(key);
        return index == NONE ? nullptr : &_entries[index].second;
    }
    Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value& At(KeyView key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("The given key was not present in the map");
    }
    Value& At(KeyView key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    Value& operator[](KeyView key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value{});
    }

    /// A key that is already there keeps its place.
    Value& Set(Key key, Value value) {
        Value* old = Find(key);
        return old ? *old = std::move(value) : Append(std::move(key), std::move(value));
    }
    /// The same for a key given as a view, which is made straight in its entry, as a reader makes keys from the bytes
    /// that it reads. Only a view itself comes here: any other key still goes through `Key`.
    template <std::same_as<KeyView> View>
    Value& Set(View key, Value value) {
        Value* old = Find(key);
        return old ? *old = std::move(value) : Append(key, std::move(value));
    }

    bool Remove(KeyView key) {
        const std::size_t index = IndexOf(key);
        if (index == NONE) return false;
        _entries.erase(_entries.begin() + index);
        Reindex();
        return true;
    }

    void Clear() { *this = OrderedMap(); }
    void Reserve(std::size_t size) { _entries.reserve(size); }

    // Keys must not be changed through these.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    /// Order counts.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr std::size_t NONE = -1;
    /// Up to this size a search from the front beats hashing, and there is no index.
    static constexpr std::size_t SMALL = 12;

    std::size_t IndexOf(KeyView key) const {
        if (!_slots.empty()) return std::size_t{_slots[SlotOf(key)]} - 1;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].first == key) return i;
        }
        return NONE;
    }

    /// The slot that holds `key`, or the free one that would.
    std::size_t SlotOf(KeyView key) const {
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = (std::hash<KeyView>{}(key)*0x9E3779B97F4A7C15ull >> 32) & mask;
        while (_slots[slot] != 0 && !(_entries[_slots[slot] - 1].first == key)) slot = (slot + 1) & mask;
        return slot;
    }

    template <class From>
    Value& Append(From&& key, Value&& value) {
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<From>(key)),
                              std::forward_as_tuple(std::move(value)));
        if (Size() * 2 <= _slots.size()) {
            _slots[SlotOf(_entries.back().first)] = static_cast<std::uint32_t>(Size());
        } else if (Size() > SMALL) {
            Reindex();
        }
        return _entries.back().second;
    }

    void Reindex() {
        _slots.assign(Size() > SMALL ? std::bit_ceil(Size() * 4) : 0, 0);
        if (_slots.empty()) return;
        for (std::uint32_t i = 0; i < Size(); ++i) _slots[SlotOf(_entries[i].first)] = i + 1;
    }

    std::vector<Entry> _entries;
    /// An open-addressed table of entry numbers counted from 1; 0 is a free slot.
    std::vector<std::uint32_t> _slots;
};

}  // namespace Velmor
