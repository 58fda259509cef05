// The boosters that change the board or the tray, and undo.
#include <algorithm>

#include "game/rules/Game.h"

namespace rules {

// Undo as a booster kind falls to the default and is refused: it has to come as the Undo action,
// which has its own check.
bool Game::Legal(const UseBooster& a) const {
    if (state_.lostToBomb) return false;
    switch (a.kind) {
        case BoosterType::ONE_BLOCK_DESTROY:
            return a.target >= 0 && a.target < kCellCount && Occupied(a.target);
        case BoosterType::ROTATE_BLOCK:
        case BoosterType::REMOVE_BLOCK:
            return SlotShape(a.target) != nullptr;
        default:
            return false;
    }
}

void Game::Apply(const UseBooster& a, Outcome& out) {
    Position& p = state_.position;
    if (a.kind == BoosterType::ONE_BLOCK_DESTROY) {
        // The position is copied before the block goes, so that undoing brings back its colour and
        // any bomb on it.
        UndoStep step{StepKind::Booster, p};
        const Bits cell = CellBit(a.target);
        RemoveCells(cell);
        p.bombs.EraseIf([&](const Bomb& b) {
            if (b.cell != a.target) return false;
            out.bombsDefused.push_back(b.cell);
            return true;
        });
        out.removed = cell;
        AddPoints(state_.scoring.perRemovedCell, out);
        step.removed = cell;
        PushUndo(std::move(step));
        return;
    }
    if (a.kind == BoosterType::ROTATE_BLOCK) {
        Slot& s = p.tray[static_cast<size_t>(a.target)];
        // The mask wraps a fourth turn from 3 back to 0. Neither a turn nor a removal pushes an
        // undo step.
        s.rotation = (s.rotation + 1) & 3;
        out.rotated = true;
        return;
    }
    EmptySlotAndRefill(a.target, out);
}

// Legal has made sure the list is not empty. The random stream lies outside the position, so it is
// not rewound.
void Game::Apply(const Undo&, Outcome& out) {
    // The board, its bombs and the tray as they were; the score stays.
    state_.position = state_.undo.back().before;
    state_.undo.pop_back();
    out.undone = true;
}

}  // namespace rules
