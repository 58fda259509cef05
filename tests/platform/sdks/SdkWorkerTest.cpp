// The SDK thread runs tasks in due order; a headless run settles what is due before each frame,
// on the game's clock.
#include "platform/sdks/SdkWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

TEST(SdkWorkerTest, SettlingWaitsForEveryDueTaskInOrderButNotForLaterOnes) {
    platform::SdkWorker worker;
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<bool> later{false};
    worker.PostAfter(30, [&] { later = true; });
    for (int i = 0; i < 50; ++i) {
        worker.Post([&, i] {
            std::this_thread::sleep_for(100us);
            std::lock_guard lock(mutex);
            ran.push_back(i);
        });
    }
    const auto start = std::chrono::steady_clock::now();
    worker.SettleDue(10s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s)
        << "the task due in 30 s is not waited for";
    std::lock_guard lock(mutex);
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_FALSE(later);
}

TEST(SdkWorkerTest, SettlingAnIdleWorkerReturnsAtOnce) {
    platform::SdkWorker worker;
    const auto start = std::chrono::steady_clock::now();
    worker.SettleDue(10s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// However fast or slow the frames run, a task due in 2 s of game time waits for 2 s of it.
TEST(SdkWorkerTest, OnTheGameClockATaskIsDueAfterThatMuchGameTime) {
    platform::SdkWorker worker;
    worker.UseGameClock();
    std::atomic<int> ran{0};
    worker.PostAfter(2, [&] { ++ran; });
    worker.PostAfter(0.1, [&] { ran += 10; });
    worker.Advance(0, 10s);
    EXPECT_EQ(ran, 0);
    std::this_thread::sleep_for(200ms);  // the real clock does not count
    worker.Advance(0, 10s);
    EXPECT_EQ(ran, 0);
    for (int frame = 0; frame < 119; ++frame) worker.Advance(1.0 / 60.0, 10s);
    EXPECT_EQ(ran, 10) << "119 frames are past 0.1 s, not yet 2 s";
    worker.Advance(2.0 / 60.0, 10s);
    EXPECT_EQ(ran, 11);
}

}  // namespace
