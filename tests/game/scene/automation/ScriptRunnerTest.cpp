// A script that waits on the game's own state rather than on a guess of how long it takes.
#include "game/support/GameFixture.h"
#include "platform/engine/Time.h"

using lattix::testing::GameFixture;

namespace {

class ScriptRunnerTest : public GameFixture {};

TEST_F(ScriptRunnerTest, AnAwaitHoldsTheScriptUntilTheFieldHoldsThenGoesOnAtOnce) {
    Launch();
    ASSERT_LT(Dump()["frame"].get<int>(), 100);
    EXPECT_EQ(Run("await frame 100\nexpect frame 100"), 0) << lastScriptMessage_;
}

TEST_F(ScriptRunnerTest, AnAwaitNeverMetStopsTheScriptAfterAMinuteOfGameTimeSayingWhy) {
    Launch();
    const double started = platform::Time::timeAsDouble();
    EXPECT_EQ(Run("await popups [\"game_over\"]\nexpect frame 0"), 1);
    EXPECT_EQ(lastScriptMessage_, "line 1: await popups = [\"game_over\"], got [] after 60 s");
    EXPECT_NEAR(platform::Time::timeAsDouble() - started, ScriptRunner::kMaxAwaitSeconds, 0.05);
}

}  // namespace
