// The end of a game: the rescues and what they clear.
#include "game/rules/Game.h"

namespace rules {

void Game::Apply(const OfferRescue& a, Outcome&) {
    if (a.kind == RescueKind::FreeRevive) state_.freeReviveUsed = true;
    else state_.secondChanceUsed = true;
}

void Game::Apply(const Rescue&, Outcome& out) {
    Position& p = state_.position;
    Bits middle = 0;
    for (int row = kRescueFirstRow; row <= kRescueLastRow; ++row) middle |= RowMask(row);
    out.rescued = p.cells & middle;
    RemoveCells(out.rescued);
    out.bombsDefused.reserve(p.bombs.size());
    for (const Bomb& b : p.bombs) out.bombsDefused.push_back(b.cell);
    p.bombs.clear();
    p.bombCounter = 0;
    // The clearing pass of a rescue counts as the first placement of the bomb mode's new count.
    if (state_.mode == GameMode::BOMB && !state_.tutorial) p.bombCounter = 1;
    ResetBar();
    state_.lostToBomb = false;
    // Undoing across a rescue would hand back the board that was lost.
    state_.undo.clear();
}

}  // namespace rules
