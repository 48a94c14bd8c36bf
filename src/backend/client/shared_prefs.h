/*
 * Gives callers static access to small stored values, while the storage stays behind an interface.
 * Each static method fetches the one store through Store() and forwards to it, so callers neither
 * make nor hold a store. Setting a value and saving are separate calls.
 */
#pragma once

#include <string>
#include <string_view>

namespace Velmor::Dravo {

/// A store of small values by key.
class ISharedPrefs {
public:
    // Virtual, so that a store can be destroyed through this interface.
    virtual ~ISharedPrefs() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    // The getters are const and take the fallback from the caller; the interface itself sets no
    // default.
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool GetBool(std::string_view key, bool fallback) const = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
};

/// The library's preferences, which are kept among the application's.
class SharedPrefs {
public:
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Returns once the preferences and the credentials are on the disk.
    static void Save() { Store().Save(); }

    // The defaults for a fallback stand here and not in the interface, so each call to the store
    // passes one explicitly.
    static float GetFloat(std::string_view key, float fallback = 0) { return Store().GetFloat(key, fallback); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static bool GetBool(std::string_view key, bool fallback = false) { return Store().GetBool(key, fallback); }
    // The result is a string of its own, so it does not depend on the life of the key or the
    // fallback.
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }

    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetBool(std::string_view key, bool value) { Store().SetBool(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

private:
    // Defined in the source file, which keeps the platform's storage headers away from those who
    // include this one.
    static ISharedPrefs& Store();
};

}  // namespace Velmor::Dravo
