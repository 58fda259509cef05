#pragma once
// The save store: every saveable's section in one JSON object in save.json, written when the
// application is paused and when the store is destroyed. The file is read at most once per run.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"

namespace Quillon::Common {

class SaveManager : public SingletonComponent<SaveManager> {
  public:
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

    // Rewrites the whole file from the registered saveables.
    void Save();

    // The save document a file's text holds: a JSON object within the reader's bounds, else
    // nothing and why.
    static std::optional<nlohmann::json> ReadDocument(std::string_view text, std::string* why);

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    struct Entry {
        ISaveable* saveable;
        std::weak_ptr<const void> presence;
    };

    void ReadFileOnce();

    std::vector<Entry> saveables;
    std::optional<nlohmann::json> loadedSave;
    bool fileRead_ = false;
};

}  // namespace Quillon::Common
