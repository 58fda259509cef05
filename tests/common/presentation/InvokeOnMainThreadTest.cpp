/*
 * Checks that callbacks handed over from any thread are queued and then run by the frame loop on
 * the main thread, in the order they were sent. Action() fills the queue, and the HeadlessDriver's
 * frames empty it on the thread that runs the test. An instance has to exist before Action() is
 * called, otherwise the callback is dropped.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/presentation/InvokeOnMainThread.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::LogLevel;

namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    // Builds a callback that notes its thread and its text argument. The any_cast needs an exact
    // std::string, so callers wrap their literals: a bare "first" would be stored as const char*
    // and the cast would throw.
    InvokeOnMainThread::Callback Record() {
        return [this](const std::any& arg) {
            threads.push_back(std::this_thread::get_id());
            seen.push_back(std::any_cast<std::string>(arg));
        };
    }

    platform::testing::LogCapture logs;
    platform::World world;
    platform::HeadlessDriver driver{world};
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
};

TEST_F(MainThreadQueueTest, CallbacksFromAnotherThreadRunOnTheMainThreadInOrder) {
    InvokeOnMainThread::CreateInstance();
    std::thread sender([this] {
        InvokeOnMainThread::Action(Record(), std::string("first"));
        InvokeOnMainThread::Action(Record(), std::string("second"));
    });
    // Joining before the frame means both callbacks are already queued, and the empty check below
    // shows that sending alone runs nothing.
    sender.join();
    EXPECT_TRUE(seen.empty());
    driver.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    // The expected vector is two copies of this thread's id, one for each callback.
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(MainThreadQueueTest, QueueFedWhileFramesRunKeepsItsOrder) {
    InvokeOnMainThread::CreateInstance();
    constexpr int kCount = 2000;
    std::vector<int> order;
    std::thread sender([&order] {
        for (int i = 0; i < kCount; ++i) {
            InvokeOnMainThread::Action(
                [&order](const std::any& a) { order.push_back(std::any_cast<int>(a)); }, i);
        }
    });
    // Frames run here while the sender is still adding, so filling and emptying overlap. The
    // vector itself needs no lock, because the callbacks that append to it and this size check all
    // run on the main thread.
    EXPECT_TRUE(driver.RunUntil([&] { return order.size() == kCount; }, 10'000'000));
    sender.join();
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], i);
}

TEST_F(MainThreadQueueTest, FailingCallbackIsDroppedLoggedAndTheNextOneRuns) {
    InvokeOnMainThread::CreateInstance();
    int failures = 0;
    InvokeOnMainThread::Action(
        [&failures](const std::any&) {
            ++failures;
            throw std::runtime_error("ad event broke");
        },
        {});
    InvokeOnMainThread::Action(Record(), std::string("after"));
    // The second frame would run the failing callback again if it had stayed in the queue, making
    // failures 2 instead of 1.
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"after"});
    EXPECT_EQ(logs.Count(LogLevel::Error, {"ad event broke"}), 1);
}

TEST_F(MainThreadQueueTest, CallbackQueuedByACallbackRunsInTheSameFrame) {
    InvokeOnMainThread::CreateInstance();
    // The outer callback queues another while the queue is being emptied; the single frame below
    // has to run both.
    InvokeOnMainThread::Action(
        [this](const std::any&) { InvokeOnMainThread::Action(Record(), std::string("nested")); },
        {});
    driver.Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"nested"});
}

TEST_F(MainThreadQueueTest, ActionBeforeCreateInstanceIsLost) {
    InvokeOnMainThread::Action(Record(), std::string("lost"));
    InvokeOnMainThread::CreateInstance();
    InvokeOnMainThread::CreateInstance();  // the one instance stays
    // Frames run after the instance exists, so an early callback that had been kept would show up
    // in seen.
    driver.RunFrames(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(world.FindObjectsOfType<InvokeOnMainThread>().size(), 1u);
    ASSERT_NE(world.Find("InvokeOnMainThread"), nullptr);
}

TEST_F(MainThreadQueueTest, ActionAfterTheInstanceIsDestroyedIsLost) {
    InvokeOnMainThread::CreateInstance();
    world.Find("InvokeOnMainThread")->Destroy();
    InvokeOnMainThread::Action(Record(), std::string("lost"));
    driver.RunFrames(2);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
