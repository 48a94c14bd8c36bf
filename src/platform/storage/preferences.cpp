/*
 * Gives typed access to the two key-value files of the open `DataFolder`, which must stay open
 * during every call. Nothing is cached here: each call looks the file up and leaves locking and
 * saving to `KeyValueFile`. Integers are stored as `int64_t` and floats as `double`, and are
 * checked again when read.
 */
#include "platform/storage/preferences.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_file.h"

namespace Velmor {
namespace {

template <class T>
std::optional<T> Read(const KeyValueFile& file, std::string_view key) {
    const auto value = file.Get(key);
    return value && std::holds_alternative<T>(*value) ? std::optional(std::get<T>(*value)) : std::nullopt;
}

KeyValueFile& File() {
    return DataFolder::PreferencesFile();
}

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    return File().Get(key).has_value();
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const auto value = Read<std::int64_t>(File(), key);
    // A stored 3000000000 does not fit an `int` and gives the fallback instead of a wrapped
    // number.
    return value && std::in_range<int>(*value) ? static_cast<int>(*value) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    // A whole number, as `SetInt` stores it, also reads as a float. The reverse does not hold:
    // `GetInt` answers a stored 2.0 with its fallback.
    if (const auto whole = Read<std::int64_t>(File(), key)) return static_cast<float>(*whole);
    const auto value = Read<double>(File(), key);
    // The comparison is false for NaN and infinity as well, so they give the fallback too.
    return value && std::abs(*value) <= FLT_MAX ? static_cast<float>(*value) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Read<std::string>(File(), key).value_or(std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    File().Set(key, std::int64_t{value});
}

void Preferences::SetFloat(std::string_view key, float value) {
    File().Set(key, double{value});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    File().Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    File().Remove(key);
}

void Preferences::DeleteAll() {
    File().Clear();
}

// The count of holds is kept in the file object, so the same folder must still be open when the
// batch ends.
PreferencesBatch::PreferencesBatch() {
    File().Hold();
}

PreferencesBatch::~PreferencesBatch() {
    File().Release();
}

std::optional<std::string> CredentialStore::Get(std::string_view key) {
    return Read<std::string>(DataFolder::CredentialsFile(), key);
}

void CredentialStore::Set(std::string_view key, std::string_view secret) {
    DataFolder::CredentialsFile().Set(key, std::string(secret));
}

void CredentialStore::Delete(std::string_view key) {
    DataFolder::CredentialsFile().Remove(key);
}

}  // namespace Velmor
