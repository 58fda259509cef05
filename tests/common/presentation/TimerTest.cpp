/*
 * Checks delayed tasks that run as coroutines on a component, and the separate alarm counter that
 * is advanced by hand. Timer::Schedule ties a task to its host, so stopping the host's routines,
 * deactivating it or an ancestor, or destroying it cancels the task. The driver advances 0.05
 * seconds per frame, so delays are checked by counting frames, and tasks that run add their names
 * to a shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "common/presentation/Timer.h"
#include "common/presentation/Utilities.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Time.h"

using namespace Quillon::Common;

namespace {

struct Host : ComponentBase {};

// Never finishes by itself, so its counter stops rising only when the routine is stopped from
// outside.
platform::Routine Forever(int* ticks) {
    for (;;) {
        co_await platform::NextFrame();
        ++*ticks;
    }
}

class TimerTest : public ::testing::Test {
  protected:
    Host* AddHost(const std::string& name, platform::Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent)->AddComponent<Host>();
    }
    // The text is captured by value because the task runs frames later, after the argument is
    // gone.
    Timer::Task Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }

    platform::World world;
    platform::HeadlessDriver driver{world,
                                    0.05};  // 20 frames per second, exact in binary-ish steps
    std::vector<std::string> ran;
};

TEST_F(TimerTest, TaskRunsOnceAfterItsDelayOfGameTime) {
    Host* host = AddHost("host");
    // At half speed a 0.05 second frame adds 0.025 seconds of game time, so 0.5 seconds takes
    // about 20 frames. The checks at 19 and 21 frames leave a margin for rounding.
    platform::Time::SetTimeScale(0.5f);
    Timer::Schedule(*host, 0.5f, Note("a"));
    driver.RunFrames(19);  // 0.475 s of game time
    EXPECT_TRUE(ran.empty());
    driver.RunFrames(2);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    // Another full second of game time would reveal a task that repeats.
    driver.RunFrames(40);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimerTest, TasksOnOneComponentRunIndependentlyInDelayOrder) {
    Host* host = AddHost("host");
    // Scheduled in the reverse of their delays, so the expected order cannot come from the order
    // of the calls.
    Timer::Schedule(*host, 0.3f, Note("late"));
    Timer::Schedule(*host, 0.1f, Note("early"));
    Timer::Schedule(*host, 0.f, Note("now"));
    driver.RunFrames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "late"}));
}

TEST_F(TimerTest, TaskScheduledOnAnInactiveObjectNeverRuns) {
    Host* host = AddHost("host");
    host->gameObject().SetActive(false);
    Timer::Schedule(*host, 0.1f, Note("a"));
    // Reactivated before any frame runs, so an empty list shows that the task was refused or
    // dropped and not just waiting for the object to become active.
    host->gameObject().SetActive(true);
    driver.RunFrames(20);
    EXPECT_TRUE(ran.empty());
}

TEST_F(TimerTest, StopScheduleEndsEveryRoutineOfThatComponentOnly) {
    Host* host = AddHost("host");
    Host* other = AddHost("other");
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));  // started by someone else on the same component
    Timer::Schedule(*host, 0.1f, Note("a"));
    Timer::Schedule(*host, 0.2f, Note("b"));
    Timer::Schedule(*other, 0.2f, Note("other"));
    // One frame, 0.05 seconds, gets the routines going but is shorter than the shortest delay, so
    // all the tasks are still pending at the stop.
    driver.Frame();
    Timer::StopSchedule(*host);
    const int ticksAtStop = ticks;
    driver.RunFrames(20);
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
    EXPECT_EQ(ticks, ticksAtStop);
    EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(TimerTest, DeactivatingAnAncestorCancelsPendingTasks) {
    Host* parent = AddHost("parent");
    Host* child = AddHost("child", &parent->transform());
    Timer::Schedule(*child, 0.2f, Note("a"));
    driver.Frame();
    // Switching off and on again between two frames is enough to cancel; the child itself is not
    // touched directly.
    parent->gameObject().SetActive(false);
    parent->gameObject().SetActive(true);
    driver.RunFrames(20);
    EXPECT_TRUE(ran.empty());
}

TEST_F(TimerTest, DestroyingTheObjectCancelsPendingTasks) {
    Host* host = AddHost("host");
    Timer::Schedule(*host, 0.2f, Note("a"));
    host->gameObject().Destroy();
    driver.RunFrames(20);
    EXPECT_TRUE(ran.empty());
}

TEST_F(TimerTest, DelaySecondsCallsItsActionWhenSet) {
    Host* host = AddHost("host");
    host->StartCoroutine(Utilities::DelaySeconds(Note("a"), 0.2f));
    // An empty action has to be tolerated. Its shorter delay runs out within the five frames
    // below, so that path is exercised.
    host->StartCoroutine(Utilities::DelaySeconds(nullptr, 0.1f));
    driver.RunFrames(3);
    EXPECT_TRUE(ran.empty());
    driver.RunFrames(2);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

TEST(TimerAlarmTest, TicksPastTheAlarmAndStartsOver) {
    Timer alarm(1.f);
    EXPECT_FALSE(alarm.Tick(0.6f));
    EXPECT_TRUE(alarm.Tick(0.6f));
    // The counter goes back to 0 and does not keep the 0.2 seconds by which 1.2 passed the alarm.
    EXPECT_EQ(alarm.currentTime, 0.f);
    EXPECT_FALSE(alarm.Tick(0.6f));
    // Without this the 0.6 already counted would make the next tick reach 1.2 and go off.
    alarm.Clear();
    EXPECT_FALSE(alarm.Tick(0.6f));
    EXPECT_FALSE(alarm.Tick(0.4f));  // exactly at the alarm is not past it
    EXPECT_TRUE(alarm.Tick(0.01f));
    // A default Timer goes off on its first small tick, so its alarm lies below 0.01.
    EXPECT_TRUE(Timer().Tick(0.01f));
}

}  // namespace
