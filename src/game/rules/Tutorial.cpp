// The tutorial's scripted boards.
#include "game/rules/Game.h"

namespace rules {

bool Game::Legal(const LayOut& a) const {
    if (!state_.tutorial || (a.cells & ~kAllCells) != 0) return false;
    for (int piece : a.pieces) {
        if (piece != kNoPiece && !catalog_->Has(piece)) return false;
    }
    return true;
}

void Game::Apply(const LayOut& a, Outcome& out) {
    Position& p = state_.position;
    // A fresh Position also drops the colours, bombs and bomb counter of the board before.
    p = Position{};
    p.cells = a.cells;
    for (size_t i = 0; i < a.pieces.size(); ++i) p.tray[i] = {a.pieces[i], 0};
    out.dealt = true;
}

void Game::Apply(const EndTutorial&, Outcome& out) {
    state_.tutorial = false;
    // Undo steps hold earlier positions, so without this an undo could bring back a scripted
    // board.
    state_.undo.clear();
    DealRandom();
    out.dealt = true;
}

}  // namespace rules
