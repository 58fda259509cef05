#include "game/rules/WholeGame.h"

namespace rules {

std::optional<Rng> NewGameStream(const GameState& start, const PieceCatalog& catalog) {
    // A new game deals its tray with one draw a slot; the state it logs holds the stream after
    // them.
    Rng stream = start.rng;
    for (int slot = 0; slot < kTraySlots; ++slot) stream = stream.Previous();
    if (Game::NewGame(catalog, start.mode, stream, start.best, false) != start) return std::nullopt;
    return stream;
}

bool GameFinished(const Game& game) {
    const GameState& s = game.state();
    return s.freeReviveUsed && s.secondChanceUsed && game.Lost();
}

}  // namespace rules
