// SIGTERM and SIGINT end a headless run as closing the window does: the run quits, the saves are
// written and the exit is a normal one.
#include <signal.h>

#include <fstream>
#include <thread>

#include "app/LattixProcess.h"
#include "game/support/GameFixture.h"

using namespace lattix::testing;
using json = nlohmann::json;

namespace {

struct SignalCase {
    const char* name;
    int signal;
    bool busy;  // in a long wait, else waiting for the script's next line
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class QuitSignalTest : public GameFixture, public ::testing::WithParamInterface<SignalCase> {
  protected:
    void SetUp() override {
        SkipTutorial();
        SeedPreference("qsdk_consent_status", "1");
    }
};

// A child process plays and dumps its state, is ended by the signal, and then a game in this
// process resumes from what the child left behind; the two states must agree.
TEST_P(QuitSignalTest, EndsTheRunAsAQuitWithTheSavesWritten) {
    const SignalCase& c = GetParam();
    PipedLattix game({"--headless", "--data-dir", temp_.path().string(), "--seed", "4", "--offline"},
                     temp_.path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Send("start classic\nwait 0.3\nautoplay 3\ndump\n"));
    const auto line = game.ReadLine();
    ASSERT_TRUE(line.has_value());
    const json before = json::parse(*line);
    // A score above zero means there is progress to lose; two fresh games could otherwise match at
    // the end.
    ASSERT_GT(before["score"].get<int>(), 0);
    if (c.busy) {
        ASSERT_TRUE(game.Send("wait 3600\n"));
        // Sending the line does not mean it has been read. The pause gives the child time to enter
        // the long wait, else the signal could still find it waiting for a line, which is the
        // other case.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(game.Kill(c.signal), 0) << "a normal exit";

    std::ifstream in(temp_.path() / "save.json");
    // With exceptions off, a missing or cut-off file parses to a discarded value. That is not an
    // object, so the next check fails instead of the parse throwing.
    const json save = json::parse(in, nullptr, false);
    ASSERT_TRUE(save.is_object());
    for (const char* section : {"game", "achievement", "localization_manager", "sound_manager"})
        EXPECT_TRUE(save.contains(section)) << section;
    Launch();
    Start(GameMode::CLASSIC);
    const json after = Dump();
    for (const char* field : {"score", "board", "tray"}) EXPECT_EQ(after[field], before[field]) << field;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         ::testing::Values(SignalCase{"TermWhileWaitingForALine", SIGTERM, false},
                                           SignalCase{"TermWhilePlaying", SIGTERM, true},
                                           SignalCase{"IntWhileWaitingForALine", SIGINT, false},
                                           SignalCase{"IntWhilePlaying", SIGINT, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
