/*
 * Copies what the game manager reports into a text file: Open writes a header line, then
 * subscribes to the two log events, and their handlers pass a formatted line to Write. The
 * subscriptions last as long as the recorder.
 */
#include "game/scene/automation/ActionRecorder.h"

#include "game/flow/GameManager.h"
#include "game/rules/ActionLog.h"
#include "game/scene/GameScene.h"
#include "platform/engine/Time.h"

std::unique_ptr<ActionRecorder> ActionRecorder::Open(const std::filesystem::path& file, GameScene& scene,
                                                     std::string& error) {
    std::unique_ptr<ActionRecorder> recorder(new ActionRecorder());
    recorder->out_.open(file, std::ios::out | std::ios::trunc);
    GameManager* gm = scene.gameManager.get();
    if (!recorder->out_ || !gm) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    recorder->game_ = gm;
    recorder->Write(rules::ActionLog::HeaderLine(scene.catalog, platform::Time::fixedDeltaTime()));
    ActionRecorder* self = recorder.get();
    // The handlers keep a bare pointer to the recorder, which moving the unique_ptr leaves valid;
    // the destructor must unsubscribe before the object goes.
    recorder->startToken_ =
        gm->GameLogStarted.Subscribe([self](const rules::GameState& start) { self->Write(rules::ActionLog::GameLine(start)); });
    recorder->actionToken_ = gm->ActionLogged.Subscribe(
        [self](const rules::LoggedAction& action) { self->Write(rules::ActionLog::ActionLine(action)); });
    return recorder;
}

ActionRecorder::~ActionRecorder() {
    // A null here leaves nothing to unsubscribe from.
    if (GameManager* gm = game_.get()) {
        gm->GameLogStarted.Unsubscribe(startToken_);
        gm->ActionLogged.Unsubscribe(actionToken_);
    }
}

void ActionRecorder::Write(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}
