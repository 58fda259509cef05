#pragma once
// The thread of an outside SDK: runs posted tasks in order, each at or after its due time on the
// real clock, or on the game's clock for a headless run. Tasks still waiting when it stops, or when
// it is cleared, are dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class SdkWorker {
  public:
    using Task = std::function<void()>;

    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void Post(Task task) { PostAfter(0, std::move(task)); }
    void PostAfter(double seconds, Task task);
    // Drops every task not yet started.
    void Clear();
    // Waits, at most `limit`, until no task that is due now is waiting or running. For a caller
    // that runs faster than the clock (a headless run), so that what is due has happened.
    void SettleDue(std::chrono::milliseconds limit);
    // From now on tasks are due on a clock that moves only by Advance: a headless run's game time,
    // so that what comes after a delay (a video that loads in 2 s) comes after that much game
    // time however fast the frames run.
    void UseGameClock();
    // Moves the game clock on by `seconds`, then settles what is due (as SettleDue).
    void Advance(double seconds, std::chrono::milliseconds limit);
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        double due = 0;  // seconds on the worker's clock
        uint64_t order = 0;
        Task task;
    };

    void Run();
    double NowLocked() const;  // seconds on the worker's clock, mutex_ held
    void SettleLocked(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;  // after each task
    std::vector<Entry> queue_;  // sorted by (due, order)
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    const Clock::time_point epoch_ = Clock::now();
    bool gameClock_ = false;
    double gameNow_ = 0;  // the game clock's seconds, when it is used
    std::thread thread_;
};

}  // namespace platform
