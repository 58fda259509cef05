// End-to-end scripts, each run by the game executable headless in a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/LattixProcess.h"
#include "platform/services/Preferences.h"
#include "platform/services/TempFolder.h"

using namespace lattix::testing;

namespace {

class ScriptsTest : public ::testing::Test {
  protected:
    int Script(const std::string& name, int seed = 3) {
        return RunLattix({"--headless", "--script", E2eScript(name).string(), "--data-dir",
                          temp_.path().string(), "--seed", std::to_string(seed), "--offline"},
                         temp_.path());
    }
    void TutorialDone() {
        platform::Preferences prefs;
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetString("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})");
        prefs.Flush();
        prefs.Close();
    }
    // A game left in progress by an earlier run: its settings, the records of the three modes, and
    // the privacy question answered.
    void StoreEarlierRun(const std::string& gameSettings, const nlohmann::json& modes) {
        platform::Preferences prefs;
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetString("game_settings", gameSettings);
        prefs.SetInt("qsdk_consent_status", 1);
        prefs.SetString("data_in_game", nlohmann::json{{"jsonGameMode", modes.dump()}}.dump());
        prefs.Flush();
        prefs.Close();
    }
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(temp_.path() / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    platform::testing::TempFolder temp_;
};

TEST_F(ScriptsTest, FirstStartRunsTheTutorialToItsEnd) {
    EXPECT_EQ(Script("tutorial.lattix"), 0);
}

TEST_F(ScriptsTest, QuittingAndStartingAgainResumesBoardTrayAndScore) {
    TutorialDone();
    ASSERT_EQ(Script("play_and_quit.lattix"), 0);
    ASSERT_EQ(Script("resume.lattix", 99), 0);
    const auto before = Read("state-before.json");
    const auto after = Read("state-after.json");
    ASSERT_TRUE(before.is_object() && after.is_object());
    EXPECT_GT(before["score"].get<int>(), 0);
    for (const char* field : {"board", "tray", "score", "best", "undoSteps"})
        EXPECT_EQ(after[field], before[field]) << field;
}

TEST_F(ScriptsTest, AutoplayEndsWhenNothingFits) {
    TutorialDone();
    EXPECT_EQ(Script("autoplay_to_game_over.lattix"), 0);
}

TEST_F(ScriptsTest, AWholeGameWithTheKeyboardAloneRecordsNoPointerEvent) {
    TutorialDone();
    const std::filesystem::path replay = temp_.path() / "keys.replay";
    ASSERT_EQ(RunLattix({"--headless", "--script", E2eScript("keyboard_game.lattix").string(), "--data-dir",
                         temp_.path().string(), "--seed", "3", "--offline", "--record", replay.string()},
                        temp_.path()),
              0);
    std::ifstream in(replay);
    int keys = 0, lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
        if (!frame.is_object() || !frame.contains("events")) continue;
        for (const auto& event : frame["events"]) {
            const std::string type = event.value("t", "");
            EXPECT_TRUE(type == "keydown" || type == "keyup") << "frame line " << lines << ": " << event.dump();
            keys += type == "keydown" ? 1 : 0;
        }
    }
    EXPECT_GT(keys, 0) << "the game was played with keys";
}

TEST_F(ScriptsTest, BadScriptLineEndsTheRunWithCodeTwo) {
    EXPECT_EQ(Script("bad_command.lattix"), 2);
}

// The reviewer's pictures (tools/look_check.sh) come from one script at several window sizes; in
// a window frames take real time, and a script paced by fixed waits pictured ordinary play in
// place of the second chance and the game over at the tall size. Headless, the pictures become
// single frames; every stage the script awaits must still come, at each size.
TEST_F(ScriptsTest, TheLookScriptReachesEachPicturedStageAtEverySize) {
    std::ifstream in(std::filesystem::path(LATTIX_TESTS_DIR) / ".." / "tools" / "look" /
                     "look.lattix");
    ASSERT_TRUE(in);
    std::string script, line;
    int pictures = 0;
    while (std::getline(in, line)) {
        const bool picture = line.rfind("screenshot ", 0) == 0;
        pictures += picture;
        script += (picture ? "frames 1" : line) + "\n";
    }
    ASSERT_GT(pictures, 0);
    const auto file = temp_.path() / "look.lattix";
    std::ofstream(file) << script;
    for (const char* size : {"540x960", "1080x2340", "1280x800"}) {
        SCOPED_TRACE(size);
        const auto data = temp_.path() / size;
        std::filesystem::create_directories(data);
        EXPECT_EQ(RunLattix({"--headless", "--offline", "--window", size, "--seed", "11",
                             "--data-dir", data.string(), "--script", file.string()},
                            data),
                  0);
    }
}

}  // namespace

namespace {

// Each of these starts from a game in progress, stored as an earlier run would have left it.
TEST_F(ScriptsTest, ATimedGameWhoseBarRunsFullDropsTheBlocks) {
    // Row 0 short of its first block, two blocks higher up, a single block in the tray.
    const nlohmann::json timed = {{"gameMode", 1},
                                  {"blocksModeIndex", {1, 2, 3, 4, 5, 6, 7, 8, 9, 55, 72}},
                                  {"pieces", {0, 3, 3}}};
    const nlohmann::json modes = {{"private_ad", {{{"gameMode", 0}}, timed, {{"gameMode", 2}}}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.95})", modes);
    EXPECT_EQ(Script("timed_full_bar.lattix"), 0);
}

TEST_F(ScriptsTest, ATimedGameWhoseFallClearsNothingEnds) {
    // Column 0 one block short; every row has one more free cell, two of them in column 1 and one
    // in each column after it. Both rescues of this game are used.
    nlohmann::json cells = nlohmann::json::array();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool free = (c == 0 && r == 0) || (c == 1 && r < 2) || (c >= 2 && r == c);
            if (!free) cells.push_back(r * 10 + c);
        }
    const nlohmann::json timed = {
        {"gameMode", 1},      {"freeReviveUsed", true},   {"secondChanceUsed", true},
        {"currentScore", 40}, {"blocksModeIndex", cells}, {"pieces", {0, 10, 10}}};
    const nlohmann::json modes = {{"private_ad", {{{"gameMode", 0}}, timed, {{"gameMode", 2}}}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.95})", modes);
    EXPECT_EQ(Script("timed_fall_then_end.lattix", 6), 0);
}

TEST_F(ScriptsTest, ABombGameLostToABombIsRescuedByTheFreeRevive) {
    // Two single blocks and a domino, and a bomb with one placement left on the row's first block.
    const nlohmann::json bomb = {{"gameMode", 2},
                                 {"blocksModeIndex", {44, 45, 46}},
                                 {"pieces", {0, 0, 1}},
                                 {"bombDetails", {{{"bombIndex", 44}, {"stepBomb", 1}}}}};
    const nlohmann::json modes = {{"private_ad", {{{"gameMode", 0}}, {{"gameMode", 1}}, bomb}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.0})", modes);
    EXPECT_EQ(Script("bomb_rescue.lattix"), 0);
}

TEST_F(ScriptsTest, ABombGameLostToABlastOnAFullBoardIsRescuedOnce) {
    // Two isolated free cells in each row and column; a bomb about to go off in the corner.
    nlohmann::json cells = nlohmann::json::array();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (c != (3 * r) % 10 && c != (3 * r + 5) % 10) cells.push_back(r * 10 + c);
    const nlohmann::json bomb = {{"gameMode", 2},
                                 {"blocksModeIndex", cells},
                                 {"pieces", {0, 10, 10}},
                                 {"bombDetails", {{{"bombIndex", 9}, {"stepBomb", 1}}}}};
    const nlohmann::json modes = {{"private_ad", {{{"gameMode", 0}}, {{"gameMode", 1}}, bomb}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.0})", modes);
    EXPECT_EQ(Script("bomb_blast_full_board.lattix"), 0);
}

TEST_F(ScriptsTest, EachBoosterUsedOnceFromItsButtonInAClassicGame) {
    const nlohmann::json classic = {
        {"gameMode", 0}, {"blocksModeIndex", {33, 34}}, {"pieces", {4, 2, 1}}};
    const nlohmann::json modes = {{"private_ad", {classic, {{"gameMode", 1}}, {{"gameMode", 2}}}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.0})", modes);
    EXPECT_EQ(Script("boosters_classic.lattix"), 0);
}

}  // namespace

namespace {

TEST_F(ScriptsTest, ALostGameIsRevivedThenRescuedByAVideoThenEndsAndIsReplayed) {
    // Row 0 one block short, every other cell above, a single block and two 3 x 3 squares.
    nlohmann::json cells = nlohmann::json::array();
    for (int c = 1; c < 10; ++c) cells.push_back(c);
    for (int r = 1; r < 10; ++r)
        for (int c = (r % 2 == 0) ? 0 : 1; c < 10; c += 2) cells.push_back(r * 10 + c);
    const nlohmann::json classic = {{"gameMode", 0},
                                    {"currentScore", 37},
                                    {"bestScore", 120},
                                    {"blocksModeIndex", cells},
                                    {"pieces", {0, 10, 10}}};
    const nlohmann::json modes = {{"private_ad", {classic, {{"gameMode", 1}}, {{"gameMode", 2}}}}};
    StoreEarlierRun(R"({"tutorialClassic":false,"fillTimer":0.0})", modes);
    // The ad stand-in loads at once and plays a short video; outside services stay on this machine.
    std::vector<std::string> args{"--headless",
                                  "--script",
                                  E2eScript("rescue_and_game_over.lattix").string(),
                                  "--data-dir",
                                  temp_.path().string(),
                                  "--seed",
                                  "3"};
    for (const char* setting :
         {"ads.stub_load_seconds=0", "ads.stub_video_seconds=1",
          "app_config.url=http://127.0.0.1:9/config.json",
          "sdk.config_url=http://127.0.0.1:9/sdk.json", "consent.eea_url=http://127.0.0.1:9/eea"}) {
        args.insert(args.end(), {"--set", setting});
    }
    EXPECT_EQ(RunLattix(args, temp_.path()), 0);
}

}  // namespace
