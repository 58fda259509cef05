// A game killed at any moment resumes a consistent board on the next start.
#include <signal.h>

#include <random>
#include <thread>

#include "app/LattixProcess.h"
#include "game/support/GameFixture.h"

using namespace lattix::testing;

namespace {

class CrashTest : public GameFixture {};

TEST_F(CrashTest, KilledGameAlwaysResumesWhatItStored) {
    SkipTutorial();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMs(150, 1200);
    std::filesystem::path script = temp_.path() / "play.lattix";
    {
        std::ofstream out(script);
        out << "start classic\nautoplay 100000\nwait 1\nquit\n";
    }
    for (int round = 0; round < 50; ++round) {
        const pid_t pid =
            SpawnLattix({"--headless", "--script", script.string(), "--data-dir",
                         temp_.path().string(), "--seed", std::to_string(round), "--offline"},
                        temp_.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        Launch(static_cast<uint64_t>(round));
        Start();
        const auto dump = Dump();
        const DataMode& record = *Game().GetCurrentDataMode();
        std::set<int> listed(record.blocksModeIndex.begin(), record.blocksModeIndex.end());
        EXPECT_EQ(listed.size(), record.blocksModeIndex.size())
            << "round " << round << ": no cell listed twice";
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(!Board().GetAllBlocks()[static_cast<size_t>(i)]->CanPlace(),
                      listed.count(i) > 0)
                << "round " << round << " cell " << i;
        }
        for (const auto& id : dump["tray"]) {
            const int v = id.get<int>();
            EXPECT_TRUE(v == -1 || (v >= 0 && v < 19)) << "round " << round << " tray " << v;
        }
        session_.reset();
        if (HasFailure()) break;
    }
}

}  // namespace
