#pragma once
// Which boosters could make room when no dealt piece fits. Each is tried on a copy of the game, so
// the answer is exactly what using it would bring, the refill after a removal included.
#include <array>

#include "game/rules/BoosterType.h"
#include "game/rules/Game.h"

namespace rules {

struct BoosterHelp {
    // By booster index (hammer, undo, turn, removal): the fewest uses after which a dealt piece
    // fits, 0 when that kind cannot make room within its limit.
    std::array<int, 4> uses{};
    Bits hammerCells = 0;  // the cells one blow on which makes room

    int UsesOf(BoosterType kind) const;
    bool Any() const;
};

// Uses tried per kind: one blow, one undo, up to three turns (a piece all the way round) and up to
// three removals (a whole deal). A game in which a piece fits, or that a bomb has lost, gets no
// help: there is no room to make, or no booster may be used.
BoosterHelp BoostersThatHelp(const Game& game);

}  // namespace rules
