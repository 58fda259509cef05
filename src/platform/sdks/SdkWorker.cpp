/*
 * Runs posted tasks one at a time on a single thread, taking them from a queue sorted by due time.
 * The mutex guards the queue, the flags and the game clock; wake_ tells the thread that something
 * changed, and settled_ tells waiting callers that a task has ended.
 */
#include "platform/sdks/SdkWorker.h"

#include <algorithm>

namespace platform {

// The thread is the last member, so all that Run reads is already initialised when it starts.
SdkWorker::SdkWorker() : thread_([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

double SdkWorker::NowLocked() const {
    if (gameClock_) return gameNow_;
    return std::chrono::duration<double>(Clock::now() - epoch_).count();
}

void SdkWorker::PostAfter(double seconds, Task task) {
    {
        std::lock_guard lock(mutex_);
        // A negative delay counts as due now. The rising order number keeps tasks with equal due
        // times in the order they were posted.
        Entry entry{NowLocked() + std::max(0.0, seconds), nextOrder_++, std::move(task)};
        auto at = std::upper_bound(
            queue_.begin(), queue_.end(), entry, [](const Entry& a, const Entry& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        queue_.insert(at, std::move(entry));
    }
    wake_.notify_all();
}

void SdkWorker::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

void SdkWorker::SettleDue(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    SettleLocked(lock, limit);
}

void SdkWorker::SettleLocked(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit) {
    // Read once, so on the real clock tasks that fall due during the wait do not prolong it.
    const double now = NowLocked();
    settled_.wait_for(lock, limit, [&] {
        return stopping_ || (!running_ && (queue_.empty() || queue_.front().due > now));
    });
}

void SdkWorker::UseGameClock() {
    std::lock_guard lock(mutex_);
    if (gameClock_) return;
    gameNow_ = NowLocked();  // what is waiting keeps its delay
    gameClock_ = true;
}

void SdkWorker::Advance(double seconds, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (gameClock_) gameNow_ += std::max(0.0, seconds);
    // Most frames nothing falls due: the thread is woken only when something did.
    if (!running_ && (queue_.empty() || queue_.front().due > NowLocked())) return;
    wake_.notify_all();
    SettleLocked(lock, limit);
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const double due = queue_.front().due;  // the queue may move while waiting
        if (NowLocked() < due) {
            if (gameClock_) {
                wake_.wait(lock);  // Advance moves the clock and wakes the thread
            } else {
                wake_.wait_until(lock, epoch_ + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(due)));
            }
            // Each wake-up starts again from the top, because the worker may be stopping, the
            // queue may have been cleared, or an earlier task may now be in front.
            continue;
        }
        Task task = std::move(queue_.front().task);
        queue_.erase(queue_.begin());
        running_ = true;
        // Tasks run without the lock so that they can post further tasks. Meanwhile running_ tells
        // SettleLocked that an empty queue does not yet mean the work is done.
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        settled_.notify_all();
    }
}

}  // namespace platform
