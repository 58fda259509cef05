#pragma once
// "Show best move", the hint of the in-game settings: while it is on, the solver's next
// placement for the board and tray in play is shown as a ghost piece. The solver is asked on the
// worker thread each time the game changes and its answer shown only if the game is still where
// it was; the first answer shown makes the game assisted. Off by default; the choice is kept
// under the preference "show_best_move".
#include <cstdint>
#include <memory>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"

class GameReview;
class GhostLine;
namespace rules {
class Solver;
struct SolverLine;
}  // namespace rules

class BestMoveHint : public Quillon::Common::ComponentBase {
  public:
    static constexpr const char* kKey = "show_best_move";

    platform::Ref<GameReview> review;
    platform::Ref<GhostLine> ghosts;

    static bool Enabled();
    static void SetEnabled(bool enabled);

    void Update() override;

  private:
    // Now is a moment to show a hint: a game in play, no popup, nothing being shown.
    bool Wanted() const;
    void Ask(uint64_t hash);
    void Answer(const rules::SolverLine& line, uint64_t hash);
    void Clear();

    std::shared_ptr<rules::Solver> solver_;  // used on the worker thread only, one job at a time
    uint64_t askedFor_ = 0;                  // the game's digest when the solver was last asked
    bool asking_ = false;
    bool shown_ = false;
};
