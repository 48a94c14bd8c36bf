/*
 * Looks texts up in Localization and reads numbers out of them.
 */
#include "services/locale/locale_manager.h"

#include "base/numbers.h"
#include "engine/locale/localization.h"

namespace Velmor::Framework {

std::string LocaleManager::GetString(std::string_view key) {
    return Localization::Translate(key);
}

int LocaleManager::GetInt(std::string_view key, int defaultValue) {
    // An untranslated key comes back as itself, so unless it is a number the default applies.
    return ParseInt(GetString(key)).value_or(defaultValue);
}

float LocaleManager::GetFloat(std::string_view key, float defaultValue) {
    return static_cast<float>(ParseDouble(GetString(key)).value_or(defaultValue));
}

}  // namespace Velmor::Framework
