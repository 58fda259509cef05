/*
 * Drives coroutines through simulated frames of 0.1 s and compares what they logged with the exact
 * list expected. Tests start a routine on the fixture's host component, let the headless driver
 * run a counted number of frames, and then look at the shared log or at a counter. Order matters
 * as much as content, since the lists show which resumed first and whether a destructor ran on
 * cancellation. Frame counts stand for elapsed time, so tests that slow or freeze the clock run
 * extra frames to show the wait staying open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

struct Host : Component {};

struct RoutineTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose teardown ends routines
    World world;
    // Initialisers run in declaration order, so the world has to stand above the driver and the
    // objects built from it.
    HeadlessDriver driver{world, 0.1};
    GameObject* go = world.CreateGameObject("host");
    Host* host = go->AddComponent<Host>();
};

Routine Waits(std::vector<std::string>* log) {
    log->push_back("start");
    // The wait is still open at 0.2 s and over at 0.3 s. A length between two frame times keeps
    // rounding from deciding which frame ends it.
    co_await WaitForSeconds(0.25f);
    log->push_back("after 0.25 s");
    co_await NextFrame();
    log->push_back("next frame");
    co_await WaitForEndOfFrame();
    log->push_back("end of frame");
}

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndThenOnGameTime) {
    host->StartCoroutine(Waits(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    driver.RunFrames(2);  // 0.2 s
    EXPECT_EQ(log.size(), 1u);
    driver.Frame();  // 0.3 s
    EXPECT_EQ(log.back(), "after 0.25 s");
    driver.Frame();
    // The next frame's routine pass resumes it, and its end-of-frame wait ends in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after 0.25 s", "next frame", "end of frame"}));
}

Routine WaitsScaledAndReal(std::vector<std::string>* log) {
    co_await WaitForSecondsRealtime(0.35f);
    log->push_back("real");
}
Routine WaitsScaled(std::vector<std::string>* log) {
    co_await WaitForSeconds(0.35f);
    log->push_back("scaled");
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(WaitsScaledAndReal(&log));
    host->StartCoroutine(WaitsScaled(&log));
    driver.RunFrames(4);  // 0.4 s real, 0.2 s game
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    // Eight frames give 0.4 s of game time at half speed, past the 0.35 s wait.
    driver.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

Routine Leaf(int* counter) {
    ++*counter;
    co_return;
}
Routine Chain(int* counter, int n) {
    for (int i = 0; i < n; ++i) co_await Leaf(counter);
}
Routine Nested(std::vector<std::string>* log) {
    log->push_back("outer before");
    // Awaiting a routine parks the parent until the child has ended, so the child's entry comes
    // before the next one here.
    co_await WaitsScaled(log);
    log->push_back("outer after");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    host->StartCoroutine(Nested(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer before"}));
    driver.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "scaled", "outer after"}));
}

TEST_F(RoutineTest, LongChainOfImmediateRoutinesDoesNotGrowTheStack) {
    int counter = 0;
    // No Leaf suspends, so the whole chain finishes inside StartCoroutine and no frame is needed.
    // If each finished child resumed its parent by a nested call, this many would exhaust the
    // stack.
    host->StartCoroutine(Chain(&counter, 100000));
    EXPECT_EQ(counter, 100000);
    EXPECT_EQ(host->runningRoutineCount(), 0);
}

// Placed as a local of a routine, it makes the end of that routine's frame visible in the log.
struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("destructor"); }
};
Routine Forever(std::vector<std::string>* log) {
    Guard g{log};
    // The loop has no exit, so only cancellation can end the routine and destroy the guard.
    for (;;) {
        co_await NextFrame();
        log->push_back("tick");
    }
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndRunsTheirDestructors) {
    host->StartCoroutine(Forever(&log));
    driver.Frame();
    go->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "destructor"}));
    // Reactivation does not bring the ended routine back: three more frames add no entry to the
    // two already logged.
    go->SetActive(true);
    driver.RunFrames(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, DestructionEndsRoutinesAndInactiveObjectsStartNone) {
    host->StartCoroutine(Forever(&log));
    // No frame has run, so the routine is still at its first wait and no tick comes before the
    // destructor.
    go->Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"destructor"}));
    GameObject* off = world.CreateGameObject("off");
    Host* other = off->AddComponent<Host>();
    off->SetActive(false);
    // The body must not even begin. Had it run, its guard would later add a second entry, which
    // the size check below would catch.
    EXPECT_FALSE(other->StartCoroutine(Forever(&log)));
    driver.Frame();
    EXPECT_EQ(log.size(), 1u);
}

Routine StopsItself(Host* host, std::vector<std::string>* log) {
    Guard g{log};
    co_await NextFrame();
    host->StopAllCoroutines();
    // This entry is logged despite its text, because the routine keeps running until it next
    // suspends.
    log->push_back("not reached");
    co_await NextFrame();
    log->push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItsOwnComponentsRoutines) {
    host->StartCoroutine(StopsItself(host, &log));
    driver.RunFrames(3);
    // Cancellation takes effect at the next suspension and then runs the destructors.
    EXPECT_EQ(log, (std::vector<std::string>{"not reached", "destructor"}));
}

Routine UntilFlag(bool* flag, std::vector<std::string>* log) {
    // The lambda holds the pointer, not the value, so it sees the test change the flag later.
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("flag");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    host->StartCoroutine(UntilFlag(&flag, &log));
    driver.RunFrames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, FrozenTimeHoldsRoutinesAndFixedSteps) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Fixed* fixed = go->AddComponent<Fixed>();
    host->StartCoroutine(WaitsScaled(&log));
    driver.Frame();
    const int before = fixed->steps;
    world.SetTimeFrozen(true);
    driver.RunFrames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fixed->steps, before);
    world.SetTimeFrozen(false);
    // One frame before the freeze and four after it make 0.5 s, enough for 0.35 s. The ten frozen
    // frames would have ended the wait much earlier had they counted.
    driver.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
}

TEST_F(RoutineTest, EachReasonToFreezeTimeEndsOnItsOwn) {
    host->StartCoroutine(WaitsScaled(&log));
    world.SetTimeFrozen(true);  // a video
    world.PauseApplication(true);
    world.PauseApplication(false);
    EXPECT_TRUE(world.timeFrozen()) << "the video still plays";
    driver.RunFrames(10);
    EXPECT_TRUE(log.empty());
    // The pause begins while the other freeze still holds, so the two overlap and are then ended
    // in the opposite order to before.
    world.PauseApplication(true);
    world.SetTimeFrozen(false);
    EXPECT_TRUE(world.timeFrozen()) << "the window is still away";
    const double time = world.time().time;
    driver.RunFrames(10);
    EXPECT_EQ(world.time().time, time);
    world.PauseApplication(false);
    driver.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
}

}  // namespace
