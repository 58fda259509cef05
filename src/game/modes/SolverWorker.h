#pragma once
// One thread for the solver's work, away from the frame: jobs run in the order posted, each on a
// copy of what it needs, and each returns what the main thread is to do with its result. Poll()
// runs those once a frame; nothing here ever waits on the main thread except the destructor,
// which asks the job under way to stop (a job checks `stop` between positions) and joins.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/sdks/SdkWorker.h"

class SolverWorker {
  public:
    using Finish = std::function<void()>;  // runs on the main thread
    using Job = std::function<Finish(const std::atomic<bool>& stop)>;

    SolverWorker();
    ~SolverWorker();
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    void Post(Job job);
    // Runs what finished jobs left for the main thread; main thread only.
    void Poll();
    // Jobs posted and not yet finished (handed back or not).
    bool Busy() const { return outstanding_.load() > 0; }

  private:
    std::mutex mutex_;
    std::vector<Finish> finished_;
    std::atomic<bool> stop_{false};
    std::atomic<int> outstanding_{0};
    platform::SdkWorker thread_;  // last, so that it stops before what its jobs touch goes
};
