#pragma once
// The engine's persistent key-value preferences: string, int and float values by key.
//
// Reads come from memory, loaded at Open(). A write changes memory at once and joins the
// current frame's writes; EndFrame() queues them for the writer thread, which commits what is
// queued as one SQLite transaction (WAL mode) every kCommitInterval. So a kill loses at most the
// writes of the last interval, never part of a frame, and neither Set*/EndFrame nor a WAL
// checkpoint ever waits for the disk on the calling thread. EndFrame does not even wake the
// writer: on a busy machine a wake-up costs the caller milliseconds. Flush() (pause, quit) and
// Close() wake it and wait until everything is committed.
//
// A file that cannot be written (a full disk, a read-only folder) is still read: the stored
// values stand, and changes are kept in memory for the run. CanStore() tells the game so.
//
// Instance() is the process-wide store the game's code uses, as it would an engine's static
// API; the application opens it on prefs.sqlite in the data folder at start-up and closes it at
// quit. Any other instance is an independent store on its own file (tests, tools).
// Thread-safe; the game calls it from the main thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/services/PreferenceWrites.h"
#include "platform/services/PreferencesDatabase.h"

namespace platform {

class Preferences {
  public:
    // How often the writer commits what the frames queued.
    static constexpr std::chrono::milliseconds kCommitInterval{20};

    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static Preferences& Instance();
    // prefs.sqlite in the data folder.
    static std::filesystem::path DefaultPath();

    // Loads the stored values and starts the writer thread. False when the file cannot be
    // written (logged); the store then works in memory only for this run, on the values read
    // from the file when it could at least be read.
    bool Open(const std::filesystem::path& path);
    // Commits everything, then forgets the values.
    void Close();
    bool IsOpen() const;
    // False while changes cannot reach the file: it could not be opened for writing, or the
    // last commit failed (they are tried again). Cheap enough to ask every frame.
    bool CanStore() const { return canStore_.load(std::memory_order_relaxed); }

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A key that is missing or holds another type gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Once per frame: this frame's writes become one transaction.
    void EndFrame();
    // Ends the frame and waits until every write so far is committed. False when a commit
    // failed (logged); the values stay in memory and are tried again with the next commit.
    bool Flush();

  private:
    void Write(std::string_view key, std::optional<PreferenceValue> value);
    template <typename T>
    T Read(std::string_view key, T defaultValue) const;
    void WriterLoop();
    bool CommitBatch(const PreferenceWrites& batch);
    void StopWriter();

    // Guards the values and the current frame; never held while SQLite works.
    mutable std::mutex memoryMutex_;
    PreferenceMap values_;
    PreferenceWrites frame_;
    bool open_ = false;
    bool persistent_ = false;
    bool warnedClosed_ = false;

    // Guards the hand-over to the writer thread; never held while SQLite works.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::condition_variable committed_;
    PreferenceWrites queued_;
    uint64_t submitted_ = 0;
    uint64_t attempted_ = 0;
    uint64_t flushTarget_ = 0;  // a Flush waits for this many submissions
    bool lastCommitOk_ = true;
    bool stopping_ = false;
    std::atomic<bool> canStore_{false};

    std::filesystem::path path_;
    std::unique_ptr<PreferencesDatabase> database_;
    std::thread writer_;
};

}  // namespace platform
