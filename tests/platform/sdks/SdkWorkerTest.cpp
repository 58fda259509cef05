// The SDK thread runs tasks in due order; a headless run settles what is due before each frame.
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

}  // namespace
