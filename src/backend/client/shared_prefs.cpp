/*
 * Puts the library's preferences into the platform's Preferences, by way of one store object that
 * the static methods of SharedPrefs share. Calls pass straight through with their key unchanged,
 * except that booleans travel as integers and saving goes to the data folder.
 */
#include "backend/client/shared_prefs.h"

#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"

namespace Velmor::Dravo {
namespace {

class PlatformSharedPrefs final : public ISharedPrefs {
public:
    bool HasKey(std::string_view key) const override { return Preferences::HasKey(key); }
    void DeleteKey(std::string_view key) override { Preferences::DeleteKey(key); }
    void DeleteAll() override { Preferences::DeleteAll(); }
    void Save() override { DataFolder::Flush(); }

    float GetFloat(std::string_view key, float fallback) const override { return Preferences::GetFloat(key, fallback); }
    int GetInt(std::string_view key, int fallback) const override { return Preferences::GetInt(key, fallback); }
    // Any number but 0 reads as true, and the fallback makes the same trip through 1 or 0.
    bool GetBool(std::string_view key, bool fallback) const override { return GetInt(key, fallback ? 1 : 0) != 0; }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Preferences::GetString(key, fallback);
    }

    void SetFloat(std::string_view key, float value) override { Preferences::SetFloat(key, value); }
    void SetInt(std::string_view key, int value) override { Preferences::SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    void SetString(std::string_view key, std::string_view value) override { Preferences::SetString(key, value); }
};

}  // namespace

ISharedPrefs& SharedPrefs::Store() {
    // Made on the first call, which the language keeps to one thread, and then shared by all
    // callers until the program ends.
    static PlatformSharedPrefs store;
    return store;
}

}  // namespace Velmor::Dravo
