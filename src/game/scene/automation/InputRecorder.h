#pragma once
// Records a session as it is played, into a replay file (see ReplayFile): every frame's time step
// and the input events the frame took from the engine's queue, the calls made on the game between
// frames (pause and resume, a script's start of a game), and a state hash
// once per second of game time. The session is attached before its first frame; the recording
// ends when the application quits (or the recorder goes first).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/scene/GameSession.h"
#include "game/scene/automation/ReplayFile.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class GameManager;

class InputRecorder {
  public:
    // Writes the header at once; `out` must outlive the recorder.
    InputRecorder(std::ostream& out, const ReplayHeader& header);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // A recorder writing `file`, its header read from what a session built with `options` will
    // start from. Call it before the session is built. Nothing (error says why) when the file
    // cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file,
                                               const GameSession::Options& options,
                                               std::string& error);
    // The seed, screen, settings and the player's stored data (preferences, save file) that a
    // session built with `options` will find. Points the data folder at options.dataDir.
    static ReplayHeader Snapshot(const GameSession::Options& options);

    void Attach(GameSession& session);
    // Writes the last frame's hash as the end of the recording and lets the session go.
    void Finish();
    bool failed() const { return failed_; }

    // The frame time that, given to World::Frame after `before` seconds of real time, gives
    // exactly `after` seconds and the frame's `unscaled` step, as the frame that ran had them;
    // `preferred` (the last step, say) when it does.
    static double FrameStep(double before, double after, float unscaled, float maxDelta,
                            double preferred = -1);

  private:
    void OnFrameStart();
    void OnFrameEnd();
    void OnCall(ReplayCall call);
    bool BetweenFrames() const;
    void Write(const std::string& line);
    void Detach();

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    GameSession* session_ = nullptr;
    platform::Ref<GameManager> gameManager_;
    std::vector<std::pair<platform::Event<>*, platform::EventToken>> worldTokens_;
    platform::EventToken pauseToken_ = 0;
    platform::EventToken playToken_ = 0;
    std::vector<platform::InputEvent> events_;
    std::vector<ReplayCall> calls_;
    std::pair<int, int> screen_;
    double lastRealtime_ = 0;
    double lastStep_ = -1;
    bool playerPresent_ = false;  // as a fresh process starts
    int64_t endedFrames_ = 0;
    int64_t lastSecond_ = 0;
    uint64_t lastHash_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};
