#pragma once
// Whether a logged game is whole: begun as a new game and played to its end, so that its score is
// what the rules gave for the actions of its log and nothing else. The rank service verifies
// submitted games with these; the game asks them before it submits one.
#include <optional>

#include "game/rules/Game.h"
#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"
#include "game/rules/Rng.h"

namespace rules {

// The stream a new game was dealt from, when `start` is exactly the state Game::NewGame makes from
// it (with any best, no tutorial, the usual scoring); none for anything else: a resumed or changed
// game, a tutorial, a board, tray or score no new game has.
std::optional<Rng> NewGameStream(const GameState& start, const PieceCatalog& catalog);

// Lost with both rescues spent: nothing can follow.
bool GameFinished(const Game& game);

}  // namespace rules
