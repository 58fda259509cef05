/*
 * One mutex guards the waiting content, the progress and the stop flag, and one condition variable
 * wakes both the writer thread and callers of Flush.
 */
#include "platform/services/WriteBehindFile.h"

#include "platform/services/AtomicFile.h"

namespace platform {

WriteBehindFile::WriteBehindFile(std::filesystem::path path) : path_(std::move(path)) {}

WriteBehindFile::~WriteBehindFile() {
    {
        // Setting the flag under the lock keeps the writer from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
}

uint64_t WriteBehindFile::Submit(std::string content) {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(content);
    const uint64_t number = ++progress_.submitted;
    if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    changed_.notify_all();
    return number;
}

WriteBehindFile::Progress WriteBehindFile::progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

bool WriteBehindFile::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = progress_.submitted;
    // Numbers can be skipped: if 2 and 3 arrive while 1 is being written, attempted goes from 1 to
    // 3, hence >= and not equality.
    changed_.wait(lock, [&] { return progress_.attempted >= target; });
    return progress_.written >= target;
}

void WriteBehindFile::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || waiting_.has_value(); });
        if (!waiting_) break;  // stopping with nothing left to write
        const std::string content = std::move(*waiting_);
        waiting_.reset();
        // Read under the same lock that took the content, so the number belongs to exactly that
        // content.
        const uint64_t number = progress_.submitted;
        lock.unlock();
        std::string error;
        const bool ok = AtomicFile::Write(path_, content, &error);
        lock.lock();
        progress_.attempted = number;
        if (ok) progress_.written = number;
        progress_.error = ok ? std::string() : std::move(error);
        changed_.notify_all();
    }
}

}  // namespace platform
