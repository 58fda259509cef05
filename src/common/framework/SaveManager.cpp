#include "common/framework/SaveManager.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "common/presentation/Utilities.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {

// Moves an unusable save file aside so that the next save does not overwrite what it held.
void KeepBadFile(const std::string& path, const std::string& why) {
    const std::string badPath = path + ".bad";
    std::error_code ec;
    std::filesystem::rename(path, badPath, ec);
    if (ec) {
        platform::Log::Error("[SaveManager] " + why + "; cannot keep it as " + badPath + ": " +
                             ec.message());
        return;
    }
    platform::Log::Warning("[SaveManager] " + why + "; kept as " + badPath +
                           ", starting from defaults.");
}

}  // namespace

std::string SaveManager::SaveFilePath() {
    return platform::DataFolder::Path().string() + "/save.json";
}

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> out;
    out.reserve(saveables.size());
    for (const Entry& e : saveables) {
        if (!e.presence.expired()) out.push_back(e.saveable);
    }
    return out;
}

void SaveManager::Register(ISaveable& saveable) {
    saveables.push_back(Entry{&saveable, saveable.presence()});
}

std::optional<nlohmann::json> SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

std::optional<nlohmann::json> SaveManager::LoadSave(const std::string& saveId) {
    ReadFileOnce();
    if (!loadedSave) return std::nullopt;
    auto it = loadedSave->find(saveId);
    if (it == loadedSave->end()) return std::nullopt;
    if (!it->is_object()) {
        platform::Log::Warning("[SaveManager] Section " + saveId +
                               " is not a JSON object; its owner keeps its defaults.");
        return std::nullopt;
    }
    return *it;
}

void SaveManager::ReadFileOnce() {
    if (fileRead_) return;
    fileRead_ = true;
    const std::string path = SaveFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::optional<std::string> text = platform::AtomicFile::Read(path, kMaxFileBytes);
    if (!text) {
        KeepBadFile(path, "Save file " + path + " cannot be read");
        return;
    }
    std::string why;
    std::optional<nlohmann::json> document = ReadDocument(*text, &why);
    if (!document) {
        KeepBadFile(path, "Save file " + path + " " + why);
        return;
    }
    loadedSave = std::move(document);
}

std::optional<nlohmann::json> SaveManager::ReadDocument(std::string_view text, std::string* why) {
    std::string reason;
    std::optional<nlohmann::json> document = platform::Json::Parse(text, kMaxFileBytes, &reason);
    if (!document) {
        if (why) *why = "cannot be used: it is " + reason;
        return std::nullopt;
    }
    if (!document->is_object()) {
        if (why) *why = "is not a JSON object";
        return std::nullopt;
    }
    return document;
}

void SaveManager::Save() {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    std::unordered_set<std::string> written;
    for (const Entry& e : saveables) {
        if (e.presence.expired()) continue;
        std::string id = e.saveable->SaveId();
        if (!written.insert(id).second) {
            platform::Log::Error("[SaveManager] Save id used twice: " + id);
            continue;
        }
        document[id] = e.saveable->Save();
    }
    const std::string path = SaveFilePath();
    std::string error;
    if (!platform::AtomicFile::Write(path, Utilities::ConvertToJsonString(document), &error)) {
        platform::Log::Error("[SaveManager] Cannot write the save file: " + error);
    }
}

void SaveManager::Start() {
    platform::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveManager::OnDestroy() {
    Save();
}

}  // namespace Quillon::Common
