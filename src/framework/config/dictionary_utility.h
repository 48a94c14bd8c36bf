#pragma once

#include "platform/codec/plain_value.h"

namespace Velmor::Framework {

/// What a map's value can be read as. A stored nothing reads as none where the type has a none.
template <class T>
concept ConfigType = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>;

/// Typed reads of a map, which never fail: a missing key or a value that does not convert gives the default.
class DictionaryUtility {
public:
    /// As `SafeGetValue`, except that a text with a number in it also makes a bool.
    template <ConfigType T>
    static T GetValue(const PlainMap& dict, std::string_view key, T defaultValue);

    template <ConfigType T>
    static T SafeGetValue(const PlainMap& dict, std::string_view key, T defaultValue) {
        T value;
        return TryGetValue(dict, key, value) ? value : defaultValue;
    }

    /// On failure `value` is the type's zero.
    template <ConfigType T>
    static bool TryGetValue(const PlainMap& dict, std::string_view key, T& value);
};

}  // namespace Velmor::Framework
