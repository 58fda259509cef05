#pragma once
// What happens to a game once it has ended, away from the frame: the look back's lesson is sought
// by the solver on the worker thread (the popup opens at once and learns of it when it is
// ready), and the day's counted daily game is written out as an action log that
// `lattix --replay-actions daily:DATE` replays.
#include <memory>
#include <optional>
#include <string>

#include "common/framework/ComponentBase.h"
#include "game/flow/FinishedGame.h"
#include "game/modes/SolverWorker.h"
#include "game/rules/LookBack.h"
#include "platform/engine/Event.h"

class GameReview : public Quillon::Common::ComponentBase {
  public:
    // The lesson of the game that ended last: none while it is sought, found or not after.
    const std::optional<rules::Lesson>& Lesson() const { return lesson_; }
    // The lesson arrived (found or not).
    platform::Event<> LessonReady;
    // The lesson in one sentence of the current language; empty when there is none.
    std::string LessonSentence() const;

    SolverWorker& Worker() { return *worker_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnGameFinished(const FinishedGame& game);
    void KeepDailyLog(const FinishedGame& game);

    std::unique_ptr<SolverWorker> worker_ = std::make_unique<SolverWorker>();
    std::optional<rules::Lesson> lesson_;
    uint64_t generation_ = 0;  // a later game makes the answers about an earlier one stale
    platform::EventToken finishedToken_ = 0;
};
