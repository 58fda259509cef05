/*
 * Turns a running session into replay lines. Open takes a snapshot of the stored data and writes
 * the header; Attach then hooks the world's input and frame events. Consumed events and outside
 * calls pile up in two lists until OnFrameStart moves them into one frame line, and OnFrameEnd
 * hashes the state that frame left. Finish writes the closing hash and unhooks everything, so it
 * must run while the attached session still exists.
 */
#include "game/scene/automation/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/framework/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/automation/StateHash.h"
#include "platform/engine/World.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/PreferencesDatabase.h"
#include "platform/services/Settings.h"

using namespace platform;
using json = nlohmann::ordered_json;

namespace {
// A missing or unreadable file gives nothing, which differs from an existing file without content.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing database gives an empty object without a warning; one that will not open gives the
// same object but is logged.
json PreferencesOf(const std::filesystem::path& path) {
    json out = json::object();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return out;
    PreferencesDatabase database;
    PreferenceMap values;
    if (!database.Open(path, &values)) {
        Log::Warning("Replay recording could not read the preferences; it will not replay");
        return out;
    }
    database.Close();
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // clang 14 cannot capture a structured binding
        std::visit(
            [&out, &key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    out[key] = static_cast<double>(v);  // exact, so it reads back as this float
                } else {
                    out[key] = v;
                }
            },
            entry.second);
    }
    return out;
}
}  // namespace

InputRecorder::InputRecorder(std::ostream& out, const ReplayHeader& header)
    : out_(&out), screen_{header.screenWidth, header.screenHeight} {
    Write(ReplayFile::HeaderLine(header));
}

InputRecorder::~InputRecorder() {
    Finish();
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file,
                                                   const GameSession::Options& options,
                                                   std::string& error) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*stream) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    // The recorder keeps only a pointer to the stream, so the stream sits on the heap: handing its
    // ownership to file_ on the next line does not move it.
    auto recorder = std::make_unique<InputRecorder>(*stream, Snapshot(options));
    recorder->file_ = std::move(stream);
    return recorder;
}

ReplayHeader InputRecorder::Snapshot(const GameSession::Options& options) {
    ReplayHeader h;
    h.seed = options.seed;
    h.screenWidth = options.screenWidth;
    h.screenHeight = options.screenHeight;
    h.withSound = options.withSound;
    h.settings = options.settingOverrides;
    if (auto text = ReadText(Settings::Instance().FilePath())) {
        auto parsed = Json::ParseOrdered(*text, Settings::kMaxFileBytes);
        if (parsed && parsed->is_object()) h.settingsFile = *parsed;
    }
    // The next line builds the preferences path from the data folder, so the folder must be set by
    // then.
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    h.prefs = PreferencesOf(DataFolder::Path() / "prefs.sqlite");
    h.save = ReadText(Quillon::Common::SaveManager::SaveFilePath());
    return h;
}

void InputRecorder::Attach(GameSession& session) {
    if (session_ || finished_) return;
    session_ = &session;
    World& world = session.world();
    const TimeState& t = world.time();
    if (t.frameCount != 0)
        Log::Warning("Replay recording attached after the first frame; it will not replay");
    lastRealtime_ = t.realtimeSinceStartup;
    // Taking the current count makes BetweenFrames true right away, so a call before the first
    // frame is kept.
    endedFrames_ = t.frameCount;
    lastSecond_ = static_cast<int64_t>(std::floor(t.time));
    lastHash_ = StateHash::Compute(session.scene());

    world.input().onConsume = [this](const InputEvent& e) { events_.push_back(e); };
    worldTokens_.emplace_back(&world.onFrameStart,
                              world.onFrameStart.Subscribe([this] { OnFrameStart(); }));
    worldTokens_.emplace_back(&world.onFrameEnd,
                              world.onFrameEnd.Subscribe([this] { OnFrameEnd(); }));
    worldTokens_.emplace_back(&world.onApplicationQuit,
                              world.onApplicationQuit.Subscribe([this] { Finish(); }));
    pauseToken_ = world.onApplicationPause.Subscribe([this](bool paused) {
        OnCall({paused ? ReplayCall::Kind::Pause : ReplayCall::Kind::Resume});
    });
    if (GameManager* gm = session.scene().gameManager.get()) {
        gameManager_ = gm;
        // Between frames only a script starts a game (its `start`); the replay runs that again.
        playToken_ = gm->SetupPlayGame.Subscribe([this] {
            if (GameManager* g = gameManager_.get())
                OnCall({ReplayCall::Kind::Start, g->GetGameMode()});
        });
    }
}

// The counts differ from the moment the world counts a new frame until OnFrameEnd stores it: with
// 41 stored and 42 current, a call comes from inside frame 42.
bool InputRecorder::BetweenFrames() const {
    return session_->world().time().frameCount == endedFrames_;
}

void InputRecorder::OnCall(ReplayCall call) {
    // What a frame does follows from its input; only what comes from outside a frame is kept.
    if (BetweenFrames()) calls_.push_back(call);
}

void InputRecorder::OnFrameStart() {
    World& world = session_->world();
    const TimeState& t = world.time();
    ReplayFrame frame;
    frame.dt = FrameStep(lastRealtime_, t.realtimeSinceStartup, t.unscaledDeltaTime,
                         t.maximumDeltaTime, lastStep_);
    lastStep_ = frame.dt;
    lastRealtime_ = t.realtimeSinceStartup;
    // The frame's lists are new and empty, so the swap also clears the pending ones for the next
    // frame.
    frame.events.swap(events_);
    frame.calls.swap(calls_);
    // The windowed game says a player is at the window; the ad overlay then waits for them.
    const bool present = AdMediationSdk::Instance().playerPresent();
    if (present != playerPresent_) {
        playerPresent_ = present;
        frame.calls.push_back(
            {present ? ReplayCall::Kind::PlayerPresent : ReplayCall::Kind::PlayerAway});
    }
    const std::pair<int, int> screen{world.screen().width, world.screen().height};
    if (screen != screen_) frame.screen = screen_ = screen;
    // Written before the frame runs, so that a frame that crashes is in the file.
    Write(ReplayFile::FrameLine(frame));
}

void InputRecorder::OnFrameEnd() {
    const TimeState& t = session_->world().time();
    endedFrames_ = t.frameCount;
    // Hashed every frame, not just for a check line, because Finish needs the hash of whichever
    // frame turns out to be the last.
    lastHash_ = StateHash::Compute(session_->scene());
    const auto second = static_cast<int64_t>(std::floor(t.time));
    // Time going from 12.98 to 13.01 writes a line; a jump from 13.9 to 15.2 writes one, not two.
    if (second > lastSecond_) {
        lastSecond_ = second;
        Write(ReplayFile::CheckLine({t.frameCount, lastHash_, false}));
    }
}

void InputRecorder::Finish() {
    if (finished_) return;
    // Set before anything else, since both the quit event and the destructor come here.
    finished_ = true;
    if (session_) {
        // Uses the numbers OnFrameEnd stored, so quitting in mid-frame still closes the file with
        // the last completed frame.
        Write(ReplayFile::CheckLine({endedFrames_, lastHash_, true}));
        Detach();
    }
    if (file_) file_->close();
}

void InputRecorder::Detach() {
    World& world = session_->world();
    world.input().onConsume = nullptr;
    for (auto& [event, token] : worldTokens_) event->Unsubscribe(token);
    worldTokens_.clear();
    world.onApplicationPause.Unsubscribe(pauseToken_);
    if (GameManager* gm = gameManager_.get()) {
        gm->SetupPlayGame.Unsubscribe(playToken_);
    }
    session_ = nullptr;
}

void InputRecorder::Write(const std::string& line) {
    // After one failure nothing more is written, and the error is logged once.
    if (failed_) return;
    *out_ << line << '\n';
    out_->flush();
    if (!*out_) {
        failed_ = true;
        Log::Error("Replay recording stopped: the file cannot be written");
    }
}

// The plain difference of the two clock readings may not do, because the sum that made the later
// one was rounded. Candidates are run through fits until one reproduces both values exactly: the
// preferred step, the difference, the edges of the float, then the neighbours of the difference.
double InputRecorder::FrameStep(double before, double after, float unscaled, float maxDelta,
                                double preferred) {
    // A long frame is clamped: with a limit of 0.1, steps of 0.5 and 0.7 both give 0.1, so only
    // the sum tells them apart. The default preferred step of -1 fails here.
    auto fits = [&](double d) {
        return d >= 0 && before + d == after &&
               static_cast<float>(std::min<double>(d, maxDelta)) == unscaled;
    };
    if (fits(preferred)) return preferred;  // a fixed step stays that step
    const double difference = after - before;
    if (fits(difference)) return difference;
    // The sum rounded the true step across the edge of its float: a double at that edge, on the
    // float's side, gives both the sum and the float.
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Doubles between the two edges round to unscaled. An edge itself is a tie that goes to the
    // float with the even last bit, so both the edge and the double just inside it are tried.
    const double u = unscaled;
    const double lowEdge =
        (u + std::nextafter(unscaled, -std::numeric_limits<float>::infinity())) / 2;
    const double highEdge =
        (u + std::nextafter(unscaled, std::numeric_limits<float>::infinity())) / 2;
    for (double c :
         {std::nextafter(lowEdge, inf), lowEdge, std::nextafter(highEdge, -inf), highEdge, u}) {
        if (fits(c)) return c;
    }
    // Walks outward one double at a time on both sides, so the fit nearest to the difference wins,
    // the lower one first.
    double down = difference, up = difference;
    for (int i = 0; i < 4096; ++i) {
        down = std::nextafter(down, -inf);
        up = std::nextafter(up, inf);
        if (fits(down)) return down;
        if (fits(up)) return up;
    }
    Log::Warning("Replay recording found no exact frame time; the replay may drift");
    return difference;
}
