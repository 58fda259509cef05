// A game killed at any moment, in any mode, leaves a record the rules can reach, and the next
// start resumes exactly that.
#include <signal.h>

#include <random>
#include <thread>

#include "app/LattixProcess.h"
#include "game/modes/GameLogs.h"
#include "game/modes/ResumeRecord.h"
#include "game/support/GameFixture.h"

using namespace lattix::testing;

// Test names and messages give the mode by name.
void PrintTo(GameMode mode, std::ostream* os) { *os << GameModeName(mode); }

namespace {

// The parameter is the mode under test. The rounds of one test share a data folder, so a later
// round starts from whatever the killed runs before it stored.
class CrashTest : public GameFixture, public ::testing::WithParamInterface<GameMode> {
  protected:
    // What a killed run left, read as the next start reads it but before anything repairs it.
    void ExpectStoredRecordIsReachable(GameMode mode, int round) {
        SCOPED_TRACE(std::string(GameModeName(mode)) + " round " + std::to_string(round));
        platform::Preferences& prefs = platform::Preferences::Instance();
        const std::string text = prefs.GetString("data_in_game", "");
        if (text.empty()) return;  // killed before the first game was stored
        const auto data = DataInGame::FromText(text);
        ASSERT_TRUE(data.has_value());
        // Load() runs on a copy because `data` is const, and it comes before the lookup of the
        // mode.
        DataInGame records = *data;
        records.Load();
        const DataMode* record = records.FindDataMode(mode);
        ASSERT_NE(record, nullptr);
        if (record->pieces == std::array<int, 3>{0, 0, 0}) return;  // this mode not played yet
        // A set drops repeats, so being smaller than the list means that a cell was stored twice.
        // The bomb check below uses the same set for its lookups.
        const std::set<int> listed(record->blocksModeIndex.begin(), record->blocksModeIndex.end());
        EXPECT_EQ(listed.size(), record->blocksModeIndex.size()) << "no cell listed twice";
        for (const BombDetail& bomb : record->bombDetails) {
            EXPECT_TRUE(listed.count(bomb.bombIndex)) << "a bomb on a free cell " << bomb.bombIndex;
            EXPECT_GT(bomb.stepBomb, 0) << "a bomb that has gone off";
        }
        std::vector<std::string> problems;
        const rules::GameState state =
            ResumeRecord::Read(*record, Game().Catalog(), rules::Rng(1), problems);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(rules::FullRows(state.position.cells), 0u) << "a full row left behind";
        EXPECT_EQ(rules::FullColumns(state.position.cells), 0u) << "a full column left behind";
        // The score is what the game's actions made: its log replays to this very record.
        const GameLogs::Logs logs = GameLogs::FromText(prefs.GetString(GameLogs::kKey, ""), Game().Catalog());
        const auto& log = logs[static_cast<size_t>(mode)];
        ASSERT_TRUE(log.has_value()) << "the game's log was stored with it";
        std::string why;
        EXPECT_TRUE(GameLogs::Resume(*log, state, Game().Catalog(), platform::Time::fixedDeltaTime(), &why).has_value())
            << "the log does not replay to the stored record: " << why;
    }
};

// Each round kills a self-playing run after a random delay, checks the record it left, then
// resumes the mode in this process on the same folder and compares the board with the record.
TEST_P(CrashTest, AKilledGameLeavesARecordTheRulesCanReachAndResumesIt) {
    const GameMode mode = GetParam();
    SkipTutorial();
    // Fixed seeds make each mode draw the same delays on every run. The point the game has reached
    // at the kill still depends on the speed of the machine.
    std::mt19937 rng(20261224 + static_cast<int>(mode));
    std::uniform_int_distribution<int> delayMs(150, 1500);
    const std::filesystem::path script = temp_.path() / "play.lattix";
    {
        std::ofstream out(script);
        out << "start " << GameModeName(mode) << "\nautoplay 100000\nwait 1\nquit\n";
    }
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = SpawnLattix({"--headless", "--script", script.string(), "--data-dir", temp_.path().string(),
                                       "--seed", std::to_string(round), "--offline"},
                                      temp_.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        // The wait makes sure the child is gone before this process opens its data folder. A run
        // that had already ended stays a zombie until then, so its pid cannot have passed to
        // another process when the signal is sent.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        Launch(static_cast<uint64_t>(round));
        // Comes before Start(mode), so that it sees what the killed run wrote and not what
        // resuming may store. A failed ASSERT returns only from the helper; the round goes on, and
        // HasFailure() ends the loop after it.
        ExpectStoredRecordIsReachable(mode, round);
        Start(mode);
        Frames(2);
        const DataMode& record = *Game().GetCurrentDataMode();
        const std::set<int> listed(record.blocksModeIndex.begin(), record.blocksModeIndex.end());
        // Both directions are checked for all 100 cells: a listed cell must be occupied and drawn,
        // an unlisted one free and not drawn.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(!Board().GetAllBlocks()[static_cast<size_t>(i)]->CanPlace(), listed.count(i) > 0)
                << "round " << round << " cell " << i;
            EXPECT_EQ(Board().GetAllBlocks()[static_cast<size_t>(i)]->BlockShown(), listed.count(i) > 0)
                << "round " << round << " cell " << i << " shown";
        }
        // Ends the game in this process before the next round's child uses the same folder.
        session_.reset();
        if (HasFailure()) break;
    }
}

// The names returned here become part of the test names, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, CrashTest, ::testing::Values(GameMode::CLASSIC, GameMode::TIMED, GameMode::BOMB),
                         [](const ::testing::TestParamInfo<GameMode>& info) { return std::string(GameModeName(info.param)); });

}  // namespace
