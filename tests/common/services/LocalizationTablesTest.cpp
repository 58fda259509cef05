// Checks of the tables shipped in assets/Localizations: every listed language has a usable table
// that translates every English key, keeps its placeholders, and holds the keys the code uses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/services/LanguageInfo.h"
#include "common/services/Localization.h"
#include "platform/services/Json.h"

using Quillon::Common::LanguageInfo;
using Quillon::Common::Localization;

namespace {

// LATTIX_SOURCE_ASSETS is a macro set outside this code. The checks read the real tables from that
// directory and not files written by a test.
const std::filesystem::path kTables = std::filesystem::path(LATTIX_SOURCE_ASSETS) / "Localizations";

// Returns nullopt only when the file cannot be opened, so an empty file gives an empty string and
// is left for the parser to judge. Binary mode keeps the bytes unchanged on every platform.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that is absent, unparsable or lacks "supported" gives an empty list, which SetUp turns
// into a skip.
std::vector<std::string> SupportedNames() {
    const std::optional<std::string> text = ReadFile(kTables / "languages.json");
    if (!text) return {};
    const std::optional<nlohmann::json> list = platform::Json::Parse(*text);
    if (!list || !list->is_object() || !list->contains("supported")) return {};
    std::vector<std::string> names;
    for (const nlohmann::json& name : (*list)["supported"]) {
        // Calling get<std::string>() on a number would throw, so an entry that is not a string is
        // kept as its JSON text. An entry 5 becomes the name "5" and can then be reported by the
        // list test.
        names.push_back(name.is_string() ? name.get<std::string>() : name.dump());
    }
    return names;
}

// Stricter than the parser: FromJson can return a table while counting skipped entries, and here a
// single skipped one makes the table unusable. The problem text has a meaning only when nullopt is
// returned.
std::optional<Localization> LoadTable(const std::string& language, std::string* problem) {
    const std::optional<std::string> text = ReadFile(kTables / (language + ".json"));
    if (!text) {
        *problem = "no file";
        return std::nullopt;
    }
    int skipped = 0;
    std::optional<Localization> table = Localization::FromJson(*text, problem, &skipped);
    if (table && skipped > 0) {
        *problem = std::to_string(skipped) + " entries are not texts";
        return std::nullopt;
    }
    return table;
}

// Collects the distinct numbered placeholders, so "Move {0} of {1}" gives {0} and {1}, and a
// repeated {0} counts once. The digits must directly fill the braces: {0:D2} is not matched.
std::set<std::string> Placeholders(const std::string& text) {
    // Static, so the pattern is compiled once and not for each key of each table.
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

class ShippedTables : public ::testing::Test {
  protected:
    void SetUp() override {
        names = SupportedNames();
        // The skip also returns from SetUp, and the test body does not run.
        if (names.empty()) GTEST_SKIP() << "no language list in " << kTables;
        std::string problem;
        std::optional<Localization> loaded = LoadTable("English", &problem);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // English table without checking it again.
        ASSERT_TRUE(loaded) << "English.json: " << problem;
        english = std::move(*loaded);
    }
    std::vector<std::string> names;
    Localization english;
};

TEST_F(ShippedTables, TheListNamesKnownLanguagesOnceEachWithEnglish) {
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_TRUE(LanguageInfo::FromName(name)) << name << " is not a language code name";
        // The insert returns false in second when the name is already in the set, which is how a
        // repeat is found.
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
    }
    EXPECT_TRUE(seen.count("English"));
}

// English is the reference, and the comparison goes one way: keys that only another table has are
// not reported.
TEST_F(ShippedTables, EveryTableTranslatesEveryEnglishKeyKeepingItsPlaceholders) {
    for (const std::string& name : names) {
        std::string problem;
        const std::optional<Localization> table = LoadTable(name, &problem);
        if (!table) {
            ADD_FAILURE() << name << ".json is unusable: " << problem;
            // Going on after a failure lets one run report the problems of all languages.
            continue;
        }
        for (const auto& [key, englishText] : english.dict) {
            const auto it = table->dict.find(key);
            if (it == table->dict.end() || it->second.empty()) {
                ADD_FAILURE() << name << " has no text for \"" << key << "\"";
                continue;
            }
            // The placeholders come from the key, not from the English text. Only their presence
            // counts, so a translation may reorder them: "{1} / {0}" passes for "Score {0} of
            // {1}".
            for (const std::string& placeholder : Placeholders(key)) {
                EXPECT_NE(it->second.find(placeholder), std::string::npos)
                    << name << " drops " << placeholder << " from \"" << key << "\": \""
                    << it->second << "\"";
            }
        }
    }
}

TEST_F(ShippedTables, EnglishHoldsTheKeysTheCodeLooksUp) {
    // The lookup compares whole keys exactly, so letter case, punctuation and spelling here must
    // match the table's key. A text whose key changes in the code has to change here as well.
    std::vector<std::string> keys = {"Complete {0} Games",
                                     "Reach Score {0}",
                                     "Received {0} Boosters",
                                     "Month",
                                     "January",
                                     "Feburary",
                                     "March",
                                     "April",
                                     "May",
                                     "June",
                                     "July",
                                     "August",
                                     "September",
                                     "October",
                                     "November",
                                     "December",
                                     "Good!",
                                     "Great!",
                                     "Excellent!",
                                     "Ads is Loading, please try later",
                                     "Progress cannot be saved right now",
                                     // The look back, the hint, the daily challenge and replays.
                                     "Here, playing {0} first would have cleared {1} lines.",
                                     "Here, playing {0} first would have cleared a line.",
                                     "Here, playing {0} first would have kept the game going.",
                                     "the small L",
                                     "a piece",
                                     "Move {0} of {1}",
                                     "Daily Challenge {0}",
                                     "Day streak: {0}",
                                     "Practice: the day's first game counts",
                                     "Copied to the clipboard",
                                     "The result could not be copied",
                                     "On",
                                     "Off"};
    // A language's name is looked up as a key like any other text, so each listed language needs
    // an entry in the English table.
    keys.insert(keys.end(), names.begin(), names.end());  // display names of the languages
    for (const std::string& key : keys) {
        const auto it = english.dict.find(key);
        // A non-fatal check, so every absent key is listed in one run. An empty text counts as
        // absent.
        EXPECT_TRUE(it != english.dict.end() && !it->second.empty())
            << "English.json lacks \"" << key << "\"";
    }
}

}  // namespace
