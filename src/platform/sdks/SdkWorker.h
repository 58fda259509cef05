#pragma once
// The thread of an outside SDK: runs posted tasks in order, each at or after its due time on the
// real clock. Tasks still waiting when it stops, or when it is cleared, are dropped.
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
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point due;
        uint64_t order = 0;
        Task task;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;  // after each task
    std::vector<Entry> queue_;  // sorted by (due, order)
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace platform
