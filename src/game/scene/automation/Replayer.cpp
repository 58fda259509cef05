/*
 * Rebuilds a recorded game session from its header line and feeds it the recorded frames,
 * comparing state hashes wherever the recording holds one. Run takes the first line that is not
 * blank as the header and hands the rest of the stream to Play. Play first puts the stored data
 * and the process-wide settings and presence in place, then builds the session, then goes line by
 * line: a frame advances the session, a check is compared with the hash taken at the end of the
 * latest frame. A differing hash gives exit code 1; input that cannot be replayed gives 2.
 */
#include "game/scene/automation/Replayer.h"

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "common/framework/SaveManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ReplayFile.h"
#include "game/scene/automation/ScriptRunner.h"
#include "game/scene/automation/StateHash.h"
#include "platform/engine/Screen.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Json.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"

using namespace platform;
using json = nlohmann::ordered_json;
using Result = Replayer::Result;

namespace {
Result Failure(int code, int64_t frames, uint64_t hash, std::string message) {
    return {code, frames, hash, std::move(message)};
}

// A fresh data folder of its own, removed with its content at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp writes the folder's final name over the six X's, so it needs a string it may
        // change. path_ is set only on success, and an empty path_ is how Play learns that no
        // folder was made.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lattix-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // With the error code overload a folder that cannot be removed is passed over instead of
        // throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The settings file of the recording in place of this machine's, for as long as the replay runs.
class SettingsFileSwap {
  public:
    explicit SettingsFileSwap(std::filesystem::path path)
        : previous_(Settings::Instance().FilePath()) {
        Settings::Instance().SetFilePath(std::move(path));
    }
    ~SettingsFileSwap() {
        // The path goes back before LoadFile, so that the values read are those of the previous
        // file and not the recording's.
        Settings::Instance().SetFilePath(previous_);
        Settings::Instance().LoadFile();
    }
    SettingsFileSwap(const SettingsFileSwap&) = delete;
    SettingsFileSwap& operator=(const SettingsFileSwap&) = delete;

  private:
    std::filesystem::path previous_;
};

// A replay starts, as a fresh process does, with no player at the window; after it, as it was.
class PlayerPresenceReset {
  public:
    // The old value is read in the initializer, before the body overwrites it.
    PlayerPresenceReset() : previous_(AdMediationSdk::Instance().playerPresent()) {
        AdMediationSdk::Instance().SetPlayerPresent(false);
    }
    ~PlayerPresenceReset() { AdMediationSdk::Instance().SetPlayerPresent(previous_); }
    PlayerPresenceReset(const PlayerPresenceReset&) = delete;
    PlayerPresenceReset& operator=(const PlayerPresenceReset&) = delete;

  private:
    bool previous_;
};

// Lays the header's stored data out in the folder. It has to run before a Playback is built on
// that folder, and returns false when the flush or one of the file writes fails.
bool WriteStoredData(const ReplayHeader& header, const std::filesystem::path& folder) {
    Preferences store;
    store.Open(folder / "prefs.sqlite");
    for (const auto& [key, value] : header.prefs.items()) {
        // The JSON type picks the setter: "1" is stored as a string, 1.0 as a float and 1 as an
        // int. A value that does not convert is left out without failing the replay.
        if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        } else if (value.is_number_float()) {
            if (auto number = Json::ToFloat(value)) store.SetFloat(key, *number);
        } else if (auto number = Json::ToInteger<int>(value)) {
            store.SetInt(key, *number);
        }
    }
    const bool stored = store.Flush();
    // The store is closed here so that the session does not find the database still open from this
    // function.
    store.Close();
    if (header.save && !AtomicFile::Write(folder / "save.json", *header.save)) return false;
    if (header.settingsFile.is_object() &&
        !AtomicFile::Write(folder / "settings.json", Json::Dump(header.settingsFile))) {
        return false;
    }
    return stored;
}

// The recorded session, rebuilt, and its frames run one by one.
class Playback {
  public:
    Playback(const ReplayHeader& header, const std::filesystem::path& folder) {
        GameSession::Options o;
        o.dataDir = folder;
        o.seed = header.seed;
        o.screenWidth = header.screenWidth;
        o.screenHeight = header.screenHeight;
        o.withSound = header.withSound;
        o.settingOverrides = header.settings;
        session_ = std::make_unique<GameSession>(o);
        // Hashed once before any frame, so that a check for frame 0 has a value to be compared
        // with.
        hash_ = StateHash::Compute(session_->scene());
        // Taken from inside World::Frame as the frame ends, the point a recorded check describes.
        // The callback holds `this`, so a Playback has to stay where it was built.
        session_->world().onFrameEnd.Subscribe(
            [this] { hash_ = StateHash::Compute(session_->scene()); });
    }

    void Run(const ReplayFrame& frame) {
        World& world = session_->world();
        world.MakeCurrent();
        // The calls go in ahead of the frame's own input because they were made before it; a pause
        // or a start placed after it would act on a different state.
        for (const ReplayCall& call : frame.calls) Call(call);
        if (frame.screen) Screen::SetSize(frame.screen->first, frame.screen->second);
        for (const InputEvent& e : frame.events) world.input().queue.push_back(e);
        world.Frame(frame.dt);
        // Counts finished frames: after the third Run it is 3, the number a check for that state
        // must carry.
        ++frames_;
    }

    int64_t frames() const { return frames_; }
    uint64_t hash() const { return hash_; }
    double gameTime() const { return session_->world().time().time; }

  private:
    void Call(const ReplayCall& call) {
        switch (call.kind) {
            case ReplayCall::Kind::Pause:
                session_->world().PauseApplication(true);
                break;
            case ReplayCall::Kind::Resume:
                session_->world().PauseApplication(false);
                break;
            case ReplayCall::Kind::Start:
                StartAsTheScriptDid(call.mode);
                break;
            case ReplayCall::Kind::PlayerPresent:
                AdMediationSdk::Instance().SetPlayerPresent(true);
                break;
            case ReplayCall::Kind::PlayerAway:
                AdMediationSdk::Instance().SetPlayerPresent(false);
                break;
        }
    }

    // The script's own `start`, so that the game starts exactly as it did.
    void StartAsTheScriptDid(GameMode mode) {
        ScriptRunner runner(session_->scene(), {});
        std::ostringstream ignored;
        runner.SetOutput(&ignored);
        runner.LoadText(std::string("start ") + GameModeName(mode));
        runner.BeforeFrame();
    }

    std::unique_ptr<GameSession> session_;
    int64_t frames_ = 0;
    uint64_t hash_ = 0;
};

// `lineNumber` is the number of lines already read, so that messages count from the top of the
// input.
Result Play(std::istream& in, const ReplayHeader& header, int lineNumber) {
    // The order of these locals matters: they are destroyed in reverse, so the session ends first,
    // while its folder and settings path are still in place, and the folder goes last.
    ScratchFolder folder;
    if (folder.path().empty() || !WriteStoredData(header, folder.path())) {
        return Failure(2, 0, 0, "cannot make a data folder to replay in");
    }
    SettingsFileSwap settings(folder.path() / "settings.json");
    PlayerPresenceReset presence;
    Playback playback(header, folder.path());
    std::string error;
    for (std::string text; std::getline(in, text);) {
        ++lineNumber;
        // Blank lines still count in lineNumber; '\r' is in the set so that an empty line ending
        // in CR LF is blank too.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto line = ReplayFile::Parse(text, error);
        const auto where = [&] { return "line " + std::to_string(lineNumber) + ": "; };
        if (!line || std::holds_alternative<ReplayHeader>(*line)) {
            return Failure(2, playback.frames(), playback.hash(),
                           where() + (line ? "a second header" : error));
        }
        if (auto* frame = std::get_if<ReplayFrame>(&*line)) {
            playback.Run(*frame);
            continue;
        }
        const ReplayCheck& check = std::get<ReplayCheck>(*line);
        // A check for frame 120 after 119 frames means the file is out of step. That is code 2,
        // not 1, as comparing the hashes would say nothing about the game.
        if (check.frame != playback.frames()) {
            return Failure(2, playback.frames(), playback.hash(),
                           where() + "a hash for frame " + std::to_string(check.frame) + " after " +
                               std::to_string(playback.frames()) + " frames");
        }
        if (check.hash != playback.hash()) {
            return Failure(1, playback.frames(), playback.hash(),
                           "state differs at frame " + std::to_string(check.frame) +
                               " (game time " + std::to_string(playback.gameTime()) +
                               " s): recorded " + ReplayFile::HashText(check.hash) + ", replayed " +
                               ReplayFile::HashText(playback.hash()));
        }
        // Lines after the end check are not read. Input that runs out without one also leaves the
        // loop, with exit code 0.
        if (check.end) break;
    }
    return {0, playback.frames(), playback.hash(), {}};
}
}  // namespace

Result Replayer::Run(std::istream& in) {
    std::string text, error;
    int lineNumber = 0;
    // Leaves the first line with content in `text`. Input without one falls through to Parse and
    // is reported as no replay header.
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") != std::string::npos) break;
    }
    auto first = ReplayFile::Parse(text, error);
    if (!first || !std::holds_alternative<ReplayHeader>(*first)) {
        return Failure(2, 0, 0,
                       "line " + std::to_string(lineNumber) + ": not a replay header" +
                           (first ? std::string() : " (" + error + ")"));
    }
    return Play(in, std::get<ReplayHeader>(*first), lineNumber);
}

Result Replayer::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(2, 0, 0, "cannot read " + file.string());
    return Run(in);
}
