#pragma once
// The save store: every saveable's section in one JSON object in save.json. The file is read at
// most once per run. It is written behind, like the preferences: an owner whose section changed
// says so, and at the end of that frame the whole file is handed to a writer thread, which
// replaces it atomically; pausing and quitting write it and wait for the disk. So no write ever
// runs on the main thread during play, and a kill loses at most the frames not yet written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "platform/services/WriteBehindFile.h"

namespace Quillon::Common {

class SaveManager : public SingletonComponent<SaveManager> {
  public:
    // Seconds before a write that failed is tried again.
    static constexpr float kRetrySeconds = 1;
    // A few sections of counters and a daily record list; a longer file is not a save.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The data folder followed by "/save.json".
    static std::string SaveFilePath();

    // Registered saveables in registration order (those whose memory still exists).
    std::vector<ISaveable*> Saveables() const;

    // No duplicate check and no way back: owners register once, in their creation step.
    void Register(ISaveable& saveable);

    // The owner's section as stored in the file, or nothing when there is none.
    std::optional<nlohmann::json> LoadSave(const ISaveable& saveable);
    std::optional<nlohmann::json> LoadSave(const std::string& saveId);

    // A section changed: the file is written at the end of this frame.
    void SectionChanged();
    // As SectionChanged, then `then` runs on the main thread once a file holding the change is
    // on disk (a claim stored before its reward is granted); never when the run ends first.
    void StoreThen(std::function<void()> then);

    // Hands the whole file, built from the registered saveables, to the writer.
    void Save();
    // Writes what changed and waits for the disk; then runs what waited for it. True when the
    // file on disk is up to date.
    bool Flush();

    // The save document a file's text holds: a JSON object within the reader's bounds, else
    // nothing and why.
    static std::optional<nlohmann::json> ReadDocument(std::string_view text, std::string* why);

    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    struct Entry {
        ISaveable* saveable;
        std::weak_ptr<const void> presence;
    };
    struct Waiting {
        uint64_t submission;  // 0: not yet handed to the writer
        std::function<void()> then;
    };

    void ReadFileOnce();
    std::string BuildText() const;
    // Hands the file to the writer unless it holds this very text already.
    void Submit(bool evenIfSame);
    // Logs how the writes went and runs what waited for a write now on disk.
    void CollectWrites();

    std::vector<Entry> saveables;
    std::optional<nlohmann::json> loadedSave;
    bool fileRead_ = false;

    std::unique_ptr<platform::WriteBehindFile> writer_;
    std::string lastSubmitted_;
    uint64_t lastSubmission_ = 0;
    uint64_t lastAttempt_ = 0;
    bool changed_ = false;
    double retryAt_ = 0;
    bool failing_ = false;
    std::vector<Waiting> waiting_;
};

}  // namespace Quillon::Common
