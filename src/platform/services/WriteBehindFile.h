#pragma once
// One file rewritten whole, behind its caller: Submit() hands the new content to a thread of its
// own and returns at once, and that thread replaces the file atomically (AtomicFile: written,
// synced, renamed). Content submitted while a write runs waits; of the waiting contents only the
// latest is written, since it holds everything the earlier ones did. So no write or disk sync
// ever runs on the caller's thread, and a kill leaves the last complete content on disk.
// Thread-safe; the thread starts with the first submission and stops with the object.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class WriteBehindFile {
  public:
    struct Progress {
        uint64_t submitted = 0;  // submissions so far, numbered from 1
        uint64_t attempted = 0;  // the latest submission a write was made of
        uint64_t written = 0;    // the latest submission on disk
        std::string error;       // why the latest attempt failed; empty when it did not
    };

    explicit WriteBehindFile(std::filesystem::path path);
    // Writes what waits, then stops the thread.
    ~WriteBehindFile();
    WriteBehindFile(const WriteBehindFile&) = delete;
    WriteBehindFile& operator=(const WriteBehindFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The submission's number.
    uint64_t Submit(std::string content);
    Progress progress() const;
    // Waits until a write was made of everything submitted so far; true when it is on disk.
    bool Flush();

  private:
    void WriterLoop();

    const std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;
    Progress progress_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace platform
