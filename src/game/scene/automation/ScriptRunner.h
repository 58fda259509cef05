#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

struct GameScene;
class Piece;

// Runs an automation script through the real input path, one step per frame. A script is one
// command a line; see docs/automation.md.
class ScriptRunner {
  public:
    enum class Status { Running, Finished, Failed, Error };

    // One command waits at most an hour of game time (longer waits take several lines), so that
    // no line can hold a script for good.
    static constexpr float kMaxWaitSeconds = 3600;
    static constexpr int kMaxWaitFrames = 60 * 3600;
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    // An await gives up after this much game time: a script out of step with the game stops
    // with a reason rather than going on in the wrong state.
    static constexpr float kMaxAwaitSeconds = 60;

    ScriptRunner(GameScene& scene, std::function<bool(const std::string&)> screenshot);
    ~ScriptRunner();

    // Lines come from this source as they are needed; it returns false at the end of the script.
    void SetSource(std::function<bool(std::string&)> nextLine);
    void LoadText(const std::string& script);
    // Where dumps without a file go (flushed at once).
    void SetOutput(std::ostream* out) { out_ = out; }

    // Call once before every frame; false when the script has ended (see status()).
    bool BeforeFrame();
    Status status() const { return status_; }
    // 0 finished, 1 an expectation failed, 2 a bad script line.
    int exitCode() const;
    const std::string& message() const { return message_; }

  private:
    using Action = std::function<bool()>;  // called once a frame; true when done
    // Waits on the game's own events end after this many frames whatever happens.
    static constexpr int kSettleFrames = 60;

    bool Execute(const std::string& line);
    void Fail(int code, const std::string& text);
    void Queue(Action action);
    void QueueAutoplay();
    void QueueWaitFrames(int frames);
    void QueueWaitSeconds(double seconds);
    void QueueAwait(const std::string& path, const std::string& value);
    // Why the state's field at `path` is not `value` (JSON, else text), or nothing when it is.
    std::optional<std::string> Mismatch(const std::string& path, const std::string& value) const;
    void QueuePointer(int kind, platform::Vector2 screen);
    void QueueKeyPress(platform::KeyCode key, bool shifted);
    void QueuePlace(int slot, int row, int col, bool release, bool testedAfter);
    void QueueGrown(platform::Ref<Piece> piece);
    void QueueSettled(bool tested);
    bool PlanAutoplayStep();
    // A registered popup by its id, else a dialog of the publisher SDK by its name.
    static bool ShowPopup(const std::string& id);
    static bool SwitchLanguage(const std::string& name);
    // Autoplay through the keyboard: the slot's digit, the arrows to the placement that clears
    // the most, Enter.
    void QueueKeyplay();
    // Plans one step a time until `left` runs out or `plan` finds none.
    void QueueSteps(int& left, std::function<bool()> plan);
    bool PlanKeyplayStep();
    platform::Vector2 WindowToScreen(float x, float y) const;

    GameScene& scene_;
    std::function<bool(const std::string&)> screenshot_;
    std::function<bool(std::string&)> nextLine_;
    std::ostream* out_ = nullptr;
    std::deque<Action> actions_;
    std::vector<Action> inserts_;  // planned by the running action
    bool running_ = false;
    std::vector<std::string> pending_;  // lines of LoadText
    size_t pendingIndex_ = 0;
    int lineNumber_ = 0;
    Status status_ = Status::Running;
    int code_ = 0;
    std::string message_;
    int autoplayLeft_ = 0;
    int keyplayLeft_ = 0;
    platform::PointerType pointer_ = platform::PointerType::Touch;  // what the touches are made with
};
