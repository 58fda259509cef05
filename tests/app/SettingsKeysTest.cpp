// The settings keys people read about are the keys the game reads, and a key it does not read is
// named when the game starts instead of being silently kept.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/support/GameFixture.h"
#include "platform/services/LogCapture.h"
#include "platform/services/Settings.h"

using namespace lattix::testing;

namespace {

const std::filesystem::path kDocs = std::filesystem::path(LATTIX_TESTS_DIR).parent_path() / "docs";

// Keys in the table of docs/settings.md and in the examples of --set and of settings files.
std::set<std::string> DocumentedKeys() {
    std::set<std::string> keys;
    const std::regex tableRow(R"(^\| `([a-z_]+\.[a-z_.]+)` \|)");
    const std::regex example(R"((?:--set |")([a-z_]+\.[a-z_]+)(?:=|":))");
    for (const char* name : {"settings.md", "automation.md", "rank-service.md"}) {
        std::ifstream in(kDocs / name);
        EXPECT_TRUE(in) << name;
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, tableRow)) keys.insert(match[1]);
            for (auto it = std::sregex_iterator(line.begin(), line.end(), example);
                 it != std::sregex_iterator(); ++it) {
                keys.insert((*it)[1]);
            }
        }
    }
    return keys;
}

class SettingsKeysTest : public GameFixture {};

TEST_F(SettingsKeysTest, EveryDocumentedKeyIsOneTheGameRegisters) {
    Launch();
    std::set<std::string> registered;
    for (const auto& entry : platform::Settings::Instance().Registered())
        registered.insert(entry.key);
    const std::set<std::string> documented = DocumentedKeys();
    EXPECT_GE(documented.size(), 15u) << "the docs were read";
    for (const std::string& key : documented) EXPECT_TRUE(registered.count(key)) << key;
}

TEST_F(SettingsKeysTest, AKeyTheGameDoesNotReadIsNamedWithTheNearestRealOneAtStart) {
    platform::testing::LogCapture log;
    platform::Settings::Instance().ApplyOverride("ads.fail_loads=true");
    Launch();
    EXPECT_EQ(
        log.Count(
            platform::LogLevel::Warning,
            {"Settings: \"ads.fail_loads\" from --set is not a known key; the nearest is \"ads."}),
        1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, {"is not a known key"}), 1)
        << "the real keys pass";
}

}  // namespace
