// Placing a piece, and what follows it in the same step: the refill, the line clear and the
// bomb mode's count.
#include <algorithm>

#include "game/rules/Game.h"

namespace rules {

bool Game::Legal(const Place& a) const { return !state_.lostToBomb && Fits(a.slot, a.row, a.col); }

void Game::Apply(const Place& a, Outcome& out) {
    Position& p = state_.position;
    const Slot slot = p.tray[static_cast<size_t>(a.slot)];
    const Shape& shape = catalog_->ShapeOf(slot.piece, slot.rotation);
    UndoStep step{StepKind::Placement, p};

    out.placed = shape.CellsAt(a.row, a.col);
    out.placedPiece = slot.piece;
    p.cells |= out.placed;
    ForEachCell(out.placed, [&](int cell) { p.colour[static_cast<size_t>(cell)] = static_cast<int8_t>(slot.piece); });
    out.placedPoints = shape.blocks() * state_.scoring.perBlock;
    AddPoints(out.placedPoints, out);

    EmptySlotAndRefill(a.slot, out);
    ClearFullLines(out);
    if (state_.mode == GameMode::BOMB && !state_.tutorial) {
        CountBombs(out);
        if (p.bombCounter >= kMaxStepShowBomb && !state_.lostToBomb) PlaceNewBomb(out);
    }

    step.placed = out.placed;
    step.destroyLine = out.clear.any();
    PushUndo(std::move(step));
    ++state_.moves;
}

void Game::CountBombs(Outcome& out) {
    Position& p = state_.position;
    ++p.bombCounter;
    out.bombsCounted = !p.bombs.empty();
    for (Bomb& b : p.bombs) --b.steps;
    p.bombs.EraseIf([&](const Bomb& b) {
        if (b.steps > 0) return false;
        // It goes off: its block is destroyed and scored like a single removal, and the game is lost.
        out.bombsBlasted.push_back(b.cell);
        out.removed |= CellBit(b.cell);
        RemoveCells(CellBit(b.cell));
        AddPoints(state_.scoring.perRemovedCell, out);
        state_.lostToBomb = true;
        return true;
    });
}

void Game::PlaceNewBomb(Outcome& out) {
    Position& p = state_.position;
    if (p.bombs.full()) return;
    Bits candidates = p.cells;
    for (const Bomb& b : p.bombs) candidates &= ~CellBit(b.cell);
    const int count = Count(candidates);
    if (count == 0) return;  // tried again after the next counted placement
    // The last candidate in cell order is never drawn while there are two or more.
    int pick = count == 1 ? 0 : state_.rng.Range(0, count - 1);
    int cell = -1;
    ForEachCell(candidates, [&](int c) {
        if (pick-- == 0) cell = c;
    });
    const Bomb bomb{cell, kMaxStepsBombItem};
    p.bombs.push_back(bomb);
    p.bombCounter = 0;
    out.bombsPlaced.push_back(bomb);
}

}  // namespace rules
