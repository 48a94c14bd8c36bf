#pragma once

#include "base/ordered_map.h"

/// A map of maps: `dictionary[key1][key2]`. Indexing adds the inner map if it is missing.
template <class Key1, class Key2, class Value>
class MultiKeyDictionary : public Velmor::OrderedMap<Key1, Velmor::OrderedMap<Key2, Value>> {
public:
    bool ContainsKey(const Key1& key1, const Key2& key2) const {
        const auto* inner = this->Find(key1);
        return inner && inner->Contains(key2);
    }
};
