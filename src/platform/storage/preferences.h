#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmor {

/// The player's settings and small state, in the open `DataFolder`, on any thread. A write is seen at once and is on
/// the disk about 100 ms later, so nobody has to ask for a save. A value of another type reads as the fallback.
class Preferences {
public:
    static bool HasKey(std::string_view key);

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

/// While one lives, the preferences are not saved, so that what is written meanwhile reaches the disk together or not
/// at all: a reward and what it was earned for, a payment and the end of its debt. When the last one ends, everything
/// is saved at once, on its thread, and so survives the process being killed right after. Batches nest.
class PreferencesBatch {
public:
    PreferencesBatch();
    ~PreferencesBatch();
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;
};

/// Secrets, kept like the preferences but in a file that only the user can read.
class CredentialStore {
public:
    static std::optional<std::string> Get(std::string_view key);
    static void Set(std::string_view key, std::string_view secret);
    static void Delete(std::string_view key);
};

}  // namespace Velmor
