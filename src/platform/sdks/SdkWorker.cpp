#include "platform/sdks/SdkWorker.h"

#include <algorithm>

namespace platform {

SdkWorker::SdkWorker() : thread_([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkWorker::PostAfter(double seconds, Task task) {
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
    {
        std::lock_guard lock(mutex_);
        Entry entry{Clock::now() + delay, nextOrder_++, std::move(task)};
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
    const Clock::time_point now = Clock::now();
    settled_.wait_for(lock, limit, [&] {
        return stopping_ || (!running_ && (queue_.empty() || queue_.front().due > now));
    });
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const Clock::time_point due = queue_.front().due;  // the queue may move while waiting
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(queue_.front().task);
        queue_.erase(queue_.begin());
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        settled_.notify_all();
    }
}

}  // namespace platform
