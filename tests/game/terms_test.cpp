#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/lobby/main_view.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/locale/localization.h"
#include "gameplay/events/event_card.h"
#include "gameplay/game_types.h"
#include "gameplay/skills/skill_view.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "scenes/game_setup.h"
#include "scenes/tutorial/tutorial_scene.h"

namespace App {
namespace {

namespace fs = std::filesystem;

/// The terms that C++ sources name, found without compiling them. A term is named in one of three ways:
/// - a literal in the place of a parameter called `term` or `...Term`, of any function declared in the sources;
/// - a literal of the form of a term, such as "BTN_OK", wherever it stands;
/// - a piece of a name that the code builds, such as "CITY_NAME_{0}" or "_TITLE". Those are only gathered here, since
///   what fills them in comes from the code's own lists.
class TermScan {
public:
    void Add(std::string file, std::string_view code) { Lex(std::move(file), code); }

    /// A term and the first place that names it.
    std::map<std::string, std::string> Terms;
    /// Pieces of built names, and where they are.
    std::vector<std::pair<std::string, std::string>> Pieces;

    void Scan() {
        FindTermParameters();
        for (std::size_t i = 0; i < _tokens.size(); ++i) {
            const Token& token = _tokens[i];
            if (token.Kind != TokenKind::Literal) continue;
            if (IsPiece(token.Text)) {
                Pieces.emplace_back(token.Text, token.Where);
            } else if (std::regex_match(token.Text, TERM_FORM) || InTermPlace(i)) {
                Terms.emplace(token.Text, token.Where);
            }
        }
    }

    static bool IsPiece(const std::string& literal) {
        // A piece in another case counts too, so that a slip of the case is a piece that no term has.
        static const std::regex piece(
            R"([A-Z][A-Z0-9]+_[A-Za-z0-9_]*_|[A-Z]_|_[A-Z][A-Za-z0-9_]*|([A-Z][A-Z0-9]*_[A-Za-z0-9_]*|[A-Z0-9_]*)\{\d\}[A-Za-z0-9_]*)");
        return literal.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos &&
               literal.find('_') != std::string::npos && std::regex_match(literal, piece);
    }

private:
    enum class TokenKind { Word, Literal, Mark };

    struct Token {
        TokenKind Kind;
        std::string Text;
        std::string Where;
    };

    /// Capitals and underscores, or what a slip of the case or of a key makes of them.
    static inline const std::regex TERM_FORM{"[A-Z][A-Z0-9]+([_ -][A-Za-z0-9]+)*_[A-Za-z0-9]+([_ -][A-Za-z0-9]+)*"};

    static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    void Lex(std::string file, std::string_view code) {
        int line = 1;
        const auto where = [&] { return file + ":" + std::to_string(line); };
        const auto skipTo = [&](std::size_t& i, std::string_view end) {
            const std::size_t found = code.find(end, i);
            const std::size_t stop = found == std::string_view::npos ? code.size() : found + end.size();
            line += static_cast<int>(std::count(code.begin() + static_cast<std::ptrdiff_t>(i),
                                                code.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
            i = stop;
        };
        for (std::size_t i = 0; i < code.size();) {
            const char c = code[i];
            if (c == '\n') {
                ++line;
                ++i;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (code.substr(i, 2) == "//" || code.substr(i, 8) == "#include") {
                // A comment, or an include's path, runs to the end of the line.
                i = std::min(code.find('\n', i), code.size());
            } else if (code.substr(i, 2) == "/*") {
                skipTo(i, "*/");
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // A number, whose digit separators are no character literals.
                while (i < code.size() && (IsWordChar(code[i]) || code[i] == '.' || code[i] == '\'')) ++i;
            } else if (IsWordChar(c)) {
                const std::size_t start = i;
                while (i < code.size() && IsWordChar(code[i])) ++i;
                std::string word(code.substr(start, i - start));
                if (i < code.size() && code[i] == '"' && word.ends_with('R')) {
                    // A raw literal: its text is taken as it stands.
                    const std::size_t open = code.find('(', i);
                    const std::string end = ")" + std::string(code.substr(i + 1, open - i - 1)) + "\"";
                    const std::size_t textStart = open + 1;
                    std::size_t j = textStart;
                    skipTo(j, end);
                    _tokens.push_back(
                        {TokenKind::Literal, std::string(code.substr(textStart, j - end.size() - textStart)), where()});
                    i = j;
                } else if (i < code.size() && code[i] == '"' &&
                           (word == "u8" || word == "u" || word == "U" || word == "L")) {
                    continue;  // The prefix of a literal, which the next turn reads.
                } else {
                    _tokens.push_back({TokenKind::Word, std::move(word), where()});
                }
            } else if (c == '"' || c == '\'') {
                std::string text;
                for (++i; i < code.size() && code[i] != c; ++i) {
                    if (code[i] == '\\') ++i;
                    text += code[i];
                }
                ++i;
                if (c == '"') _tokens.push_back({TokenKind::Literal, std::move(text), where()});
            } else {
                _tokens.push_back({TokenKind::Mark, std::string(1, c), where()});
                if (c == ':' && i + 1 < code.size() && code[i + 1] == ':') _tokens.back().Text = "::", ++i;
                ++i;
            }
        }
    }

    bool IsMark(std::size_t i, std::string_view mark) const {
        return i < _tokens.size() && _tokens[i].Kind == TokenKind::Mark && _tokens[i].Text == mark;
    }

    /// The arguments of the call or declaration whose "(" is at `open`, each as a range of tokens.
    std::vector<std::pair<std::size_t, std::size_t>> Arguments(std::size_t open) const {
        std::vector<std::pair<std::size_t, std::size_t>> arguments;
        int depth = 0;
        std::size_t start = open + 1;
        for (std::size_t i = open; i < _tokens.size(); ++i) {
            if (_tokens[i].Kind != TokenKind::Mark) continue;
            const std::string& mark = _tokens[i].Text;
            if (mark == "(" || mark == "{" || mark == "[") ++depth;
            if (mark == ")" || mark == "}" || mark == "]") --depth;
            if ((depth == 1 && mark == ",") || depth == 0) {
                if (i > start) arguments.emplace_back(start, i);
                start = i + 1;
            }
            if (depth == 0) break;
        }
        return arguments;
    }

    /// The class whose body holds the token at `i`, or that qualifies the name there; none at namespace scope.
    std::string OwnerAt(std::size_t i, const std::vector<std::string>& classes) const {
        if (i >= 2 && IsMark(i - 1, "::") && _tokens[i - 2].Kind == TokenKind::Word) return _tokens[i - 2].Text;
        for (auto owner = classes.rbegin(); owner != classes.rend(); ++owner) {
            if (!owner->empty()) return *owner;
        }
        return {};
    }

    /// The name of the class that a "{" at `i` opens, if it opens one.
    std::string ClassOpenedAt(std::size_t i) const {
        std::string name;
        for (std::size_t j = i; j-- > 0;) {
            const Token& token = _tokens[j];
            if (token.Kind == TokenKind::Mark && (token.Text == ";" || token.Text == "{" || token.Text == "}")) break;
            if (token.Kind == TokenKind::Word && (token.Text == "class" || token.Text == "struct") && j + 1 < i &&
                _tokens[j + 1].Kind == TokenKind::Word) {
                name = _tokens[j + 1].Text;
            }
        }
        return name;
    }

    /// Every function with a parameter named `term` or `...Term`: by name, the classes that declare it so, and the
    /// places of such parameters. A name that a class also declares without one, such as `Find`, counts only where
    /// a call names one of the former classes.
    void FindTermParameters() {
        static const std::regex termName("term|[a-z]\\w*Term");
        std::vector<std::string> classes;
        for (std::size_t i = 0; i + 1 < _tokens.size(); ++i) {
            if (IsMark(i, "{")) classes.push_back(ClassOpenedAt(i));
            if (IsMark(i, "}") && !classes.empty()) classes.pop_back();
            if (_tokens[i].Kind != TokenKind::Word || !IsMark(i + 1, "(")) continue;
            const std::string owner = OwnerAt(i, classes);
            const auto arguments = Arguments(i + 1);
            for (std::size_t place = 0; place < arguments.size(); ++place) {
                auto [start, end] = arguments[place];
                for (std::size_t j = start; j < end; ++j) {
                    if (IsMark(j, "=")) end = j;  // A default value follows the name.
                }
                // A declared parameter is a type and a name, and the name comes last.
                if (end - start < 2 || _tokens[end - 1].Kind != TokenKind::Word) continue;
                const Token& before = _tokens[end - 2];
                const bool typed = before.Kind == TokenKind::Word || before.Text == "&" || before.Text == "*" ||
                                   (before.Text == ">" && !IsMark(end - 3, "-"));
                if (!typed) continue;
                Function& function = _functions[_tokens[i].Text];
                function.Declaring.insert(owner);
                if (std::regex_match(_tokens[end - 1].Text, termName)) function.TermPlaces[owner].insert(place);
            }
        }
    }

    /// Whether the literal at `i` is the whole of an argument, or one side of a choice between two, in a term's place.
    bool InTermPlace(std::size_t i) const {
        static const std::regex word("[A-Za-z][\\w -]*");
        if (!std::regex_match(_tokens[i].Text, word)) return false;  // "icons/money" for a sprite, say.
        // The "(" of the call that holds the literal.
        int depth = 0;
        std::size_t open = i;
        while (open-- > 0) {
            const Token& token = _tokens[open];
            if (token.Kind != TokenKind::Mark) continue;
            if (token.Text == ")" || token.Text == "}" || token.Text == "]") ++depth;
            if (token.Text == "(" || token.Text == "{" || token.Text == "[") {
                if (depth-- == 0) break;
            }
        }
        if (open >= i || !IsMark(open, "(") || open == 0 || _tokens[open - 1].Kind != TokenKind::Word) return false;
        const auto found = _functions.find(_tokens[open - 1].Text);
        if (found == _functions.end()) return false;
        const Function& function = found->second;
        std::set<std::size_t> places;
        const bool shared = std::ranges::any_of(
            function.Declaring, [&](const std::string& owner) { return !function.TermPlaces.contains(owner); });
        if (shared) {
            const std::string qualifier = OwnerAt(open - 1, {});
            if (const auto termPlaces = function.TermPlaces.find(qualifier);
                !qualifier.empty() && termPlaces != function.TermPlaces.end()) {
                places = termPlaces->second;
            }
        } else {
            for (const auto& [owner, ownPlaces] : function.TermPlaces)
                places.insert(ownPlaces.begin(), ownPlaces.end());
        }

        const auto arguments = Arguments(open);
        for (std::size_t place = 0; place < arguments.size(); ++place) {
            const auto [start, end] = arguments[place];
            if (i < start || i >= end || !places.contains(place)) continue;
            const bool alone = end - start == 1;
            const bool chosen = (IsMark(i - 1, "?") || IsMark(i - 1, ":")) && (i + 1 == end || IsMark(i + 1, ":"));
            return alone || chosen;
        }
        return false;
    }

    struct Function {
        std::set<std::string> Declaring;
        std::map<std::string, std::set<std::size_t>> TermPlaces;
    };

    std::vector<Token> _tokens;
    std::map<std::string, Function> _functions;
};

TEST(TermScan, FindsTermsHoweverTheCodeWritesThem) {
    TermScan scan;
    scan.Add("kit.h", R"(
        Widget Label(std::string term = {}, float size = 1);
        Widget Button(Sprite icon, const std::string& term, ButtonStyle style);
        void Show(const char* titleTerm, int count);
        class Texts {
            static const std::string* Find(std::string_view term);
        };
        struct Tree {
            Node* Find(std::string_view path);
        };
    )");
    scan.Add("screen.cpp", R"cpp(
#include "BTN_NOT_A_TERM"
        // "BTN_IN_A_COMMENT" and /* "BTN_IN_A_BLOCK" */ are not code.
        const int big = 1'000'000;
        void Build() {
            Label("Locked", 40);
            Label(ready ? "Ready" : "Waiting");
            Label(Format("{0} x", 2));
            Button("icons/money", "Buy", Theme::Primary);
            Show("Hello", 3);
            Node("Named");
            tree.Find("Child");
            Texts::Find("Found");
            auto word = "lower case, no term";
            auto code = "POPUP_SHOWN";
            auto raw = R"x(RAW_TERM)x";
            SetTerm("CITY_NAME_" + id, "_TITLE", "EVENT_{0}");
        }
    )cpp");
    scan.Scan();

    std::set<std::string> terms;
    for (const auto& [term, where] : scan.Terms) terms.insert(term);
    EXPECT_EQ(terms, (std::set<std::string>{"Buy", "Found", "Hello", "Locked", "POPUP_SHOWN", "RAW_TERM", "Ready",
                                            "Waiting"}));
    EXPECT_EQ(scan.Terms["Locked"], "screen.cpp:6");

    std::vector<std::string> pieces;
    for (const auto& [piece, where] : scan.Pieces) pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<std::string>{"CITY_NAME_", "_TITLE", "EVENT_{0}"}));
}

/// The names that the code builds: the pieces as the sources write them, and what they make with the code's own lists.
struct BuiltNames {
    std::set<std::string> Pieces;
    std::vector<std::string> Terms;
};

std::vector<BuiltNames> NamesTheCodeBuilds() {
    std::vector<BuiltNames> built;
    const auto each = [](const auto& values, const auto& make) {
        std::vector<std::string> terms;
        for (const auto& value : values) {
            for (std::string& term : make(value)) terms.push_back(std::move(term));
        }
        return terms;
    };
    const auto one = [](std::string term) { return std::vector{std::move(term)}; };

    // The cities that the home page shows.
    std::vector<int> cities;
    for (int city = 1; city <= MainView::CITY_COUNT; ++city) cities.push_back(city);
    built.push_back({{"CITY_NAME_{0}"}, each(cities, [&](int id) { return one(Format("CITY_NAME_{0}", id)); })});

    std::vector<std::string> languages;
    for (const Language& language : StoreysSetup().Languages) languages.push_back(language.Code);
    built.push_back({{"POPUP_LANGUAGE_"},
                     each(languages, [&](const std::string& code) { return one("POPUP_LANGUAGE_" + ToUpper(code)); })});

    // The pages of the how-to-play popup, and the texts of the tutorial.
    std::vector<int> pages;
    for (int page = 1; page <= HELP_PAGES; ++page) pages.push_back(page);
    built.push_back(
        {{"POPUP_HELP_PAGE_{0}"}, each(pages, [&](int page) { return one(Format("POPUP_HELP_PAGE_{0}", page)); })});
    built.push_back({{"TUTORIAL_TITLE_{0}", "TUTORIAL_NOTE_{0}"},
                     each(std::set(TutorialView::TEXTS.begin(), TutorialView::TEXTS.end()), [](int text) {
                         return std::vector{Format("TUTORIAL_TITLE_{0}", text), Format("TUTORIAL_NOTE_{0}", text)};
                     })});

    built.push_back({{"EVENT_{0}", "_TITLE", "_NOTE"}, each(CASE_TYPES, [](CaseType type) {
                         const std::string event = Format("EVENT_{0}", NameOf(type));
                         return std::vector{event + "_TITLE", event + "_NOTE"};
                     })});
    std::set<int> pluralForms;
    for (int count = 0; count < 1000; ++count) pluralForms.insert(EventCardWithAdditionalText::PluralForm(count));
    built.push_back({{"EVENT_CARD_FLOORS_"},
                     each(pluralForms, [&](int form) { return one("EVENT_CARD_FLOORS_" + std::to_string(form)); })});

    built.push_back(
        {{"BOOSTER_{0}_TITLE", "BOOSTER_{0}_NOTE"}, each(BOOSTER_TYPES, [](BoosterType type) {
             return std::vector{Format("BOOSTER_{0}_TITLE", NameOf(type)), Format("BOOSTER_{0}_NOTE", NameOf(type))};
         })});
    built.push_back({{"PROFESSION_{0}", "_DESCRIPTION", "_DESCRIPTION_PRO"}, each(SKILL_TYPES, [](SkillType type) {
                         const std::string skill = SkillTerm(type);
                         return std::vector{skill, skill + "_DESCRIPTION", skill + "_DESCRIPTION_PRO"};
                     })});
    return built;
}

/// Literals of the form of a term that name something else.
const std::set<std::string> NOT_TERMS = {
    // Environment variables.
    "XDG_DATA_HOME", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES",
    // The names of events and of the ways a round ends, of which terms are made, and which analytics hears.
    "PLAN_ERROR", "GREAT_DEAL", "BUILDING_COMPLETE", "SPACE_OUT", "GAME_EXIT", "REWARDED_TIME",
    // The mixer's parameter, and its library's name in errors.
    "UI_Volume", "SDL2_mixer"};

/// Every term that the game's sources name, however they name it, is in the file of every language. The tour of the
/// screens finds a missing one only on the screens that it visits.
TEST(Terms, EveryTermThatTheCodeNamesIsInEveryLanguage) {
    const fs::path root = STOREYS_SOURCE_DIR;
    TermScan scan;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream file(entry.path());
        std::stringstream code;
        code << file.rdbuf();
        scan.Add(fs::relative(entry.path(), root).string(), code.str());
        ++files;
    }
    scan.Scan();
    ASSERT_GT(files, 300);

    std::map<std::string, std::string> named;
    for (const auto& [term, where] : scan.Terms) {
        if (!NOT_TERMS.contains(term)) named.emplace(term, where);
    }
    const std::vector<BuiltNames> built = NamesTheCodeBuilds();
    for (const auto& [piece, where] : scan.Pieces) {
        const bool known =
            std::ranges::any_of(built, [&](const BuiltNames& names) { return names.Pieces.contains(piece); });
        EXPECT_TRUE(known) << where << " builds a term from \"" << piece
                           << "\" in a way that this test does not know: add it to NamesTheCodeBuilds";
    }
    for (const BuiltNames& names : built) {
        EXPECT_FALSE(names.Terms.empty()) << *names.Pieces.begin();
        for (const std::string& term : names.Terms) named.emplace(term, "built from \"" + *names.Pieces.begin() + "\"");
    }
    // So that a scan that finds little cannot pass.
    EXPECT_GE(named.size(), 180u);
    EXPECT_TRUE(named.contains("Locked"));

    for (const Language& language : StoreysSetup().Languages) {
        const Localization::Terms terms = Localization::ReadTerms(language.Code);
        for (const auto& [term, where] : named) {
            EXPECT_TRUE(terms.contains(term))
                << "texts/" << language.Code << ".txt lacks " << term << " (" << where << ")";
        }
    }
}

}  // namespace
}  // namespace App
