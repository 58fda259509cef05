#pragma once
// Writes the action log of a session as it is played (see rules/ActionLog.h): every game the game
// manager begins or resumes, and every action on it, one line each, flushed as it goes so that a
// killed run keeps what it played. `lattix --replay-actions` runs the file through the rules alone.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class GameManager;
struct GameScene;

class ActionRecorder {
  public:
    // Nothing (error says why) when the file cannot be written.
    static std::unique_ptr<ActionRecorder> Open(const std::filesystem::path& file, GameScene& scene,
                                                std::string& error);
    ~ActionRecorder();
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

  private:
    ActionRecorder() = default;
    void Write(const std::string& line);

    std::ofstream out_;
    platform::Ref<GameManager> game_;
    platform::EventToken startToken_ = 0;
    platform::EventToken actionToken_ = 0;
};
