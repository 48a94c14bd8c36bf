#pragma once

#include "base/format.h"

namespace Velmor::Framework {

/// Texts in the current language. A term that has no translation stands for itself.
class LocaleManager {
public:
    static std::string GetString(std::string_view key);

    template <class... Args>
    static std::string FormatString(std::string_view key, const Args&... values) {
        return Format(GetString(key), values...);
    }

    /// For terms whose text is a number.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
};

}  // namespace Velmor::Framework
