/*
 * Gathers the sections of the registered saveables into one JSON document for a write-behind file,
 * and hands out sections of the save file, which is read once, on first demand. Changes only set a
 * flag; LateUpdate turns it into a submission and collects what the writer has finished, whereas
 * pausing and quitting submit and flush at once. Submissions are numbered: a StoreThen callback
 * waits for the number that covers its change and runs once that is written. A failed write is
 * retried after a delay.
 */
#include "common/framework/SaveManager.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "common/presentation/Utilities.h"
#include "platform/engine/Time.h"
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
    // The presence is taken along because the raw pointer alone cannot tell later whether its
    // owner still exists.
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
    // Set before the attempt, so a missing or unusable file is not tried again at the next
    // LoadSave.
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

std::string SaveManager::BuildText() const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    std::unordered_set<std::string> written;
    for (const Entry& e : saveables) {
        if (e.presence.expired()) continue;
        std::string id = e.saveable->SaveId();
        // The first registered owner of an id keeps the section; a later one is logged and its
        // Save is not called.
        if (!written.insert(id).second) {
            platform::Log::Error("[SaveManager] Save id used twice: " + id);
            continue;
        }
        document[id] = e.saveable->Save();
    }
    return Utilities::ConvertToJsonString(document);
}

void SaveManager::SectionChanged() {
    changed_ = true;
}

void SaveManager::StoreThen(std::function<void()> then) {
    // Submission 0 means not yet handed to the writer; Submit fills in the number.
    waiting_.push_back(Waiting{0, std::move(then)});
    changed_ = true;
}

void SaveManager::Save() {
    Submit(true);
}

void SaveManager::Submit(bool evenIfSame) {
    // Cleared before the text is built, so a SectionChanged made from inside an owner's Save stays
    // pending for the next round.
    changed_ = false;
    const std::string path = SaveFilePath();
    if (!writer_ || writer_->path() != path) {
        writer_.reset();  // what it still holds goes to its own folder first
        writer_ = std::make_unique<platform::WriteBehindFile>(path);
        // The old writer's numbers mean nothing to the new one; callbacks still waiting go back to
        // 0 and then wait for the new file.
        lastSubmission_ = lastAttempt_ = 0;
        for (Waiting& w : waiting_) w.submission = 0;
    }
    std::string text = BuildText();
    if (evenIfSame || lastSubmission_ == 0 || text != lastSubmitted_) {
        lastSubmission_ = writer_->Submit(text);
        lastSubmitted_ = std::move(text);
    }
    for (Waiting& w : waiting_) {
        // With unchanged text this is the earlier number: if submission 7 holds the same text, the
        // callback waits for 7, which may be written already.
        if (w.submission == 0) w.submission = lastSubmission_;
    }
}

bool SaveManager::Flush() {
    if (changed_) Submit(failing_);
    const bool ok = !writer_ || writer_->Flush();
    CollectWrites();
    return ok;
}

void SaveManager::CollectWrites() {
    if (!writer_) return;
    const platform::WriteBehindFile::Progress progress = writer_->progress();
    if (progress.attempted != lastAttempt_) {
        lastAttempt_ = progress.attempted;
        if (!progress.error.empty()) {
            // One line per run of failures, not one per try.
            if (!failing_) {
                platform::Log::Error("[SaveManager] Cannot write the save file: " + progress.error +
                                     "; trying again");
            }
            failing_ = true;
            // Only the newest submission needs a retry: if 4 failed and 5 is queued, 5 holds the
            // whole document anyway. If 5 itself failed, the flag and the delay make LateUpdate
            // submit again.
            if (progress.attempted == progress.submitted) {
                changed_ = true;
                retryAt_ = platform::Time::realtimeSinceStartupAsDouble() + kRetrySeconds;
            }
        } else if (failing_) {
            failing_ = false;
            platform::Log::Info("[SaveManager] The save file is written again");
        }
    }
    std::vector<std::function<void()>> ready;
    std::erase_if(waiting_, [&](Waiting& w) {
        // A later write covers an earlier number, since each submission is the whole document:
        // with 6 written, a callback waiting for 5 is released.
        if (w.submission == 0 || w.submission > progress.written) return false;
        ready.push_back(std::move(w.then));
        return true;
    });
    // Run from a separate list because a callback may call StoreThen, which appends to waiting_.
    for (auto& then : ready) then();
}

void SaveManager::Start() {
    platform::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::LateUpdate() {
    // Changes made earlier in the frame share one submission. While writing is failing, the text
    // goes out even if unchanged, once the delay is over.
    if (changed_ && platform::Time::realtimeSinceStartupAsDouble() >= retryAt_) Submit(failing_);
    CollectWrites();
}

void SaveManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The system may end a paused application without notice, so the write is finished here,
    // regardless of the retry delay.
    Save();
    Flush();
}

void SaveManager::OnApplicationQuit() {
    Save();
    Flush();
}

void SaveManager::OnDestroy() {
    Submit(failing_);
    Flush();
    if (!waiting_.empty()) {
        platform::Log::Warning("[SaveManager] " + std::to_string(waiting_.size()) +
                               " changes never reached the save file");
    }
    // Callbacks still waiting after the last flush are dropped without being called.
    waiting_.clear();
    writer_.reset();
}

}  // namespace Quillon::Common
