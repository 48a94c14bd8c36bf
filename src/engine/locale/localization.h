#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"

namespace Velmor {

struct Language {
    /// Also names its packaged file, "texts/<code>.txt".
    std::string Code;
    /// In English.
    std::string Name;
    /// It is the first choice on a system whose locale begins with one of these.
    std::vector<std::string> Locales;
};

/// The texts of the current language, by term.
///
/// A language's file has a line "TERM = text" for each term, in which "\n" is a line break. Lines that begin with "#"
/// are comments.
class Localization {
public:
    using Terms = std::map<std::string, std::string, std::less<>>;

    /// The texts are there: once in the first frame, and after each change of language.
    static inline Signal<> Changed;

    /// Takes the language that the player chose, or else the system's, or else the first of `languages`. Terms that a
    /// language lacks also come from the first.
    static void Open(std::vector<Language> languages);
    static void Close();

    static std::span<const Language> Languages();
    static const Language& Current();

    /// Remembers the choice for the next start. An unknown code changes nothing.
    static void SetLanguage(std::string_view code);

    /// None when no language has the term.
    static const std::string* Find(std::string_view term);

    /// The term itself, and a line in the log, when no language has it.
    static std::string Translate(std::string_view term);

    /// Throws `FatalError` if the language's file is missing.
    static Terms ReadTerms(std::string_view code);
};

}  // namespace Velmor
