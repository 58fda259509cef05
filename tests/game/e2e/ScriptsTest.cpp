// End-to-end scripts, each run by the game executable headless in a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/e2e/LattixProcess.h"
#include "platform/services/Preferences.h"
#include "platform/services/TempFolder.h"

using namespace lattix::testing;

namespace {

// Each test has a data folder of its own, and the scripts within one test share it, so a second
// run finds what the first one saved.
class ScriptsTest : public ::testing::Test {
protected:
    // Runs the game to its end and gives back its exit code: 0 when the script went through.
    int Script(const std::string& name, int seed = 3) {
        return RunLattix({"--headless", "--script", E2eScript(name).string(), "--data-dir", temp_.path().string(),
                          "--seed", std::to_string(seed)},
                         temp_.path());
    }
    // Writes the settings straight into the preferences file. It has to come before the first
    // Script call, and the file is flushed and closed here so that the game process can read it.
    void TutorialDone() {
        platform::Preferences prefs;
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetString("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})");
        prefs.Flush();
        prefs.Close();
    }
    // Parsing without exceptions turns a missing or broken file into a discarded value. That is no
    // object, so callers test is_object before they read fields.
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(temp_.path() / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    platform::testing::TempFolder temp_;
};

// Leaves out TutorialDone: the tutorial belongs to a start with an empty data folder.
TEST_F(ScriptsTest, FirstStartRunsTheTutorialToItsEnd) { EXPECT_EQ(Script("tutorial.lattix"), 0); }

TEST_F(ScriptsTest, QuittingAndStartingAgainResumesBoardTrayAndScore) {
    TutorialDone();
    ASSERT_EQ(Script("play_and_quit.lattix"), 0);
    // Another seed than the first run's 3, so an equal tray has to come from the save and not from
    // the same random draws.
    ASSERT_EQ(Script("resume.lattix", 99), 0);
    const auto before = Read("state-before.json");
    const auto after = Read("state-after.json");
    ASSERT_TRUE(before.is_object() && after.is_object());
    // Without this, two untouched games would compare equal and prove nothing.
    EXPECT_GT(before["score"].get<int>(), 0);
    for (const char* field : {"board", "tray", "score", "best", "undoSteps"}) EXPECT_EQ(after[field], before[field]) << field;
}

TEST_F(ScriptsTest, AutoplayEndsWhenNothingFits) {
    TutorialDone();
    EXPECT_EQ(Script("autoplay_to_game_over.lattix"), 0);
}

TEST_F(ScriptsTest, BadScriptLineEndsTheRunWithCodeTwo) { EXPECT_EQ(Script("bad_command.lattix"), 2); }

}  // namespace
