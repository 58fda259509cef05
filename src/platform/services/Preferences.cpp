/*
 * Answers reads from a map in memory and passes writes to a background thread in three stages: the
 * current frame, the queue, and the batch being committed. One mutex guards the values and the
 * frame, another the queue and its counters, and the two are not held together. Each non-empty
 * frame raises submitted_, and the writer raises attempted_ to the count it took, which is how
 * Flush knows when its writes have been tried. Open starts the writer, and Close must end the
 * frame before stopping it.
 */
#include "platform/services/Preferences.h"

#include <algorithm>
#include <system_error>

#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

namespace platform {

Preferences::~Preferences() {
    // Joins the writer; destroying a thread object that is still joinable would end the program.
    Close();
}

Preferences& Preferences::Instance() {
    static Preferences instance;
    return instance;
}

std::filesystem::path Preferences::DefaultPath() {
    return DataFolder::Path() / "prefs.sqlite";
}

bool Preferences::Open(const std::filesystem::path& path) {
    Close();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    auto database = std::make_unique<PreferencesDatabase>();
    PreferenceMap loaded;
    const bool persistent = database->Open(path, &loaded) && database->IsWritable();
    {
        std::lock_guard lock(memoryMutex_);
        // Replaces everything in memory, including values written before opening.
        values_ = std::move(loaded);
        frame_ = {};
        open_ = true;
        persistent_ = persistent;
        warnedClosed_ = false;
    }
    path_ = path;
    canStore_ = persistent;
    if (!persistent) return false;
    // The database and the path are in place before the thread starts, because the writer uses
    // both without a lock.
    database_ = std::move(database);
    {
        std::lock_guard lock(queueMutex_);
        queued_ = {};
        submitted_ = attempted_ = flushTarget_ = 0;
        lastCommitOk_ = true;
        stopping_ = false;
    }
    writer_ = std::thread([this] { WriterLoop(); });
    return true;
}

void Preferences::Close() {
    if (!IsOpen()) return;
    // Queues the last frame first, so the writer's final round still commits it.
    EndFrame();
    StopWriter();
    std::lock_guard lock(memoryMutex_);
    values_.clear();
    frame_ = {};
    open_ = persistent_ = false;
    canStore_ = false;
}

bool Preferences::IsOpen() const {
    std::lock_guard lock(memoryMutex_);
    return open_;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Write(key, PreferenceValue(std::string(value)));
}

void Preferences::SetInt(std::string_view key, int value) {
    Write(key, PreferenceValue(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    Write(key, PreferenceValue(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(key, std::string(defaultValue));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return Read<int>(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(memoryMutex_);
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(memoryMutex_);
    values_.clear();
    frame_.DeleteAll();
}

void Preferences::EndFrame() {
    PreferenceWrites frame;
    {
        std::lock_guard lock(memoryMutex_);
        if (frame_.Empty()) return;
        frame = std::move(frame_);
        // The move leaves the delete-all flag as it was; without this reset, one DeleteAll would
        // be repeated in every later frame.
        frame_ = {};
        if (!persistent_) return;
    }
    // The writer takes it on its next round; no wake-up here.
    std::lock_guard lock(queueMutex_);
    queued_.Append(std::move(frame));
    ++submitted_;
}

bool Preferences::Flush() {
    EndFrame();
    {
        std::lock_guard lock(memoryMutex_);
        if (!persistent_) return false;
    }
    std::unique_lock lock(queueMutex_);
    const uint64_t target = submitted_;
    // Nothing new to wait for, so this gives the last commit's result without starting another
    // attempt.
    if (attempted_ >= target) return lastCommitOk_;
    flushTarget_ = std::max(flushTarget_, target);
    queueChanged_.notify_one();
    // Waits for an attempt, not a success, so a failing disk cannot block here forever. With 5
    // submitted and 4 attempted, it returns once attempted_ reaches 5.
    committed_.wait(lock, [&] { return attempted_ >= target; });
    return lastCommitOk_;
}

void Preferences::Write(std::string_view key, std::optional<PreferenceValue> value) {
    std::lock_guard lock(memoryMutex_);
    if (!open_ && !warnedClosed_) {
        warnedClosed_ = true;
        Log::Warning("Preferences: written before Open(); \"" + std::string(key) +
                     "\" is kept in memory only");
    }
    if (value.has_value()) {
        // Copies the value here and moves it into the frame on the next line; the order matters.
        // Both happen under one lock, so EndFrame cannot fall between them.
        values_.insert_or_assign(std::string(key), *value);
        frame_.Set(key, std::move(*value));
    } else {
        if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
        frame_.Delete(key);
    }
}

template <typename T>
T Preferences::Read(std::string_view key, T defaultValue) const {
    std::lock_guard lock(memoryMutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Types are not converted: a key stored with SetInt gives GetFloat its default.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Preferences::WriterLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait_for(lock, kCommitInterval,
                               [&] { return stopping_ || flushTarget_ > attempted_; });
        // After a failure the counters are equal again, so the retry waits for the next
        // submission. When stopping, the round goes ahead anyway, giving a batch that failed
        // earlier a last try.
        if (!stopping_ && submitted_ == attempted_) continue;
        PreferenceWrites batch = std::move(queued_);
        queued_ = {};
        const uint64_t target = submitted_;
        // Read together with the batch. A stop requested during the commit leaves this false, so
        // one more round takes whatever was queued in the meantime.
        const bool stop = stopping_;
        lock.unlock();
        const bool ok = batch.Empty() || CommitBatch(batch);
        lock.lock();
        if (!ok) {
            // Kept ahead of newer writes for the next attempt.
            batch.Append(std::move(queued_));
            queued_ = std::move(batch);
        }
        // Uses the count taken with the batch, since frames may have been submitted during the
        // commit and are still waiting.
        attempted_ = target;
        lastCommitOk_ = ok;
        canStore_ = ok;
        committed_.notify_all();
        if (stop) break;
    }
    lock.unlock();
    // Closing checkpoints the log into the main file; that, too, stays off the caller's thread.
    database_->Close();
}

bool Preferences::CommitBatch(const PreferenceWrites& batch) {
    std::string error;
    const bool ok = database_->Commit(batch, &error);
    // One line per run of failures, not one per frame.
    if (!ok && lastCommitOk_) {
        Log::Error("Preferences: cannot store to " + path_.string() + " (" + error +
                   "); kept in memory, will try again");
    } else if (ok && !lastCommitOk_) {
        Log::Info("Preferences: storing to " + path_.string() + " works again");
    }
    return ok;
}

void Preferences::StopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
        queueChanged_.notify_one();
    }
    // The writer closes the database as its last step, so the object may be released only after
    // the join.
    writer_.join();
    database_.reset();
}

}  // namespace platform
