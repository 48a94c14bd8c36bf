/*
 * Chooses the game's language and keeps its texts in memory. Open settles on a language and loads
 * it through Use; SetLanguage does the same later and then tells the listeners. Lookups read the
 * one shared state, so a pointer from Find holds only until the texts are next replaced.
 */
#include "engine/locale/localization.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "platform/device/device.h"
#include "platform/storage/packaged_files.h"
#include "platform/storage/preferences.h"

namespace Velmor {
namespace {

constexpr std::string_view LANGUAGE_KEY = "Language";

struct State {
    std::vector<Language> Languages;
    Language Current;
    Localization::Terms Terms;
};

State state;

const Language* WithCode(std::string_view code) {
    const auto found = std::ranges::find(state.Languages, code, &Language::Code);
    return found == state.Languages.end() ? nullptr : &*found;
}

/// The longest match counts, so that "zh_TW" beats "zh".
const Language& ForLocale(std::string_view locale) {
    // Stands when no locale matches; the list must not be empty, which Open checks beforehand.
    const Language* best = &state.Languages.front();
    std::size_t longest = 0;
    for (const Language& language : state.Languages) {
        for (const std::string& prefix : language.Locales) {
            // The underscore keeps "en" from matching "eng", while "en_GB" still matches.
            const bool matches = locale == prefix || locale.starts_with(prefix + '_');
            if (matches && prefix.size() > longest) best = &language, longest = prefix.size();
        }
    }
    return *best;
}

void Use(const Language& language) {
    Localization::Terms terms = Localization::ReadTerms(language.Code);
    // Compares addresses, so the argument must be an element of the shared list. The merge adds
    // only terms that are still lacking, so the language's own texts win.
    if (&language != &state.Languages.front()) terms.merge(Localization::ReadTerms(state.Languages.front().Code));
    // Assigned only after the files are read, so a failed read leaves the old language and texts
    // in place.
    state.Current = language;
    state.Terms = std::move(terms);
}

}  // namespace

void Localization::Open(std::vector<Language> languages) {
    state = {std::move(languages)};
    if (state.Languages.empty()) return;
    const Language* chosen = WithCode(Preferences::GetString(LANGUAGE_KEY));
    Use(chosen ? *chosen : ForLocale(Device::SystemLocale()));
}

void Localization::Close() {
    state = {};
    Changed.Clear();
}

std::span<const Language> Localization::Languages() {
    return state.Languages;
}

const Language& Localization::Current() {
    return state.Current;
}

void Localization::SetLanguage(std::string_view code) {
    const Language* language = WithCode(code);
    if (!language) return;
    // Stored even if the language is already in use, since that one may have come from the system
    // and not from a choice.
    Preferences::SetString(LANGUAGE_KEY, code);
    if (code == state.Current.Code) return;
    Use(*language);
    Changed.RaiseCatching(Log::Exception);
}

const std::string* Localization::Find(std::string_view term) {
    const auto found = state.Terms.find(term);
    return found == state.Terms.end() ? nullptr : &found->second;
}

std::string Localization::Translate(std::string_view term) {
    if (const std::string* text = Find(term)) return *text;
    Log::Warning("No text for the term {0}", term);
    return std::string(term);
}

Localization::Terms Localization::ReadTerms(std::string_view code) {
    Terms terms;
    for (const std::string_view line : Split(PackagedFiles::Require(Format("texts/{0}.txt", code)), '\n')) {
        const auto equals = line.find('=');
        if (line.starts_with('#') || equals == line.npos) continue;
        // Only the first "=" divides, so "A = b = c" gives the text "b = c". Of two lines with the
        // same term, the first stays.
        terms.emplace(Trim(line.substr(0, equals)), ReplaceAll(Trim(line.substr(equals + 1)), "\\n", "\n"));
    }
    return terms;
}

}  // namespace Velmor
