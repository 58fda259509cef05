#pragma once
// What a lost game can teach: going back from its end, the last placement where the solver's
// line would have kept the game alive and the player did something else. The game is replayed
// from its action log through the rules; nothing of the scene is needed, so it runs on any
// thread (one Solver of its own).
#include <atomic>

#include "game/rules/ActionLog.h"
#include "game/rules/Solver.h"

namespace rules {

struct Lesson {
    bool found = false;
    GameState before;  // the game just before that placement
    SolverLine line;   // what the solver would have played from there
    Place played;      // what the player played
    int move = 0;      // which placement of the game it was, from 1
    int lines = 0;     // rows and columns the solver's line clears
};

// Looks at no more than `maxPlacements` placements, the last ones; stops early, with nothing
// found, once `cancel` is set.
Lesson FindLesson(const LoggedGame& game, const PieceCatalog& catalog, float tickSeconds,
                  const std::atomic<bool>* cancel = nullptr, int maxPlacements = 400);

// Rows plus columns in a set of cleared cells.
int LinesIn(Bits cleared);

}  // namespace rules
