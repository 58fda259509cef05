/*
 * Answers which boosters free a stuck game by playing them on copies through Game::Execute, so the
 * rules decide what is legal. BoostersThatHelp first rules out games that need no help or can get
 * none. The hammer is then tried on each occupied cell, while the other kinds share a
 * breadth-first search that differs only in targets and depth. The caller's game is left
 * untouched.
 */
#include "game/rules/BoosterHelp.h"

#include <algorithm>
#include <vector>

namespace rules {
namespace {

constexpr int kMaxTurns = 3;
constexpr int kMaxRemovals = kTraySlots;

std::vector<int> Targets(BoosterType kind) {
    std::vector<int> targets;
    const int count = kind == BoosterType::ONE_BLOCK_DESTROY ? kCellCount
                      : kind == BoosterType::UNDO            ? 1  // undo has no target
                                                             : kTraySlots;
    for (int t = 0; t < count; ++t) targets.push_back(t);
    return targets;
}

// Breadth first over up to `maxUses` uses of one kind: the fewest after which a piece fits.
int FewestUses(const Game& start, BoosterType kind, int maxUses) {
    const std::vector<int> targets = Targets(kind);
    std::vector<Game> level{start};
    // Level n holds the games reached by n - 1 uses, so the first fit found is the fewest. Three
    // turns over three slots try at most 3 + 9 + 27 = 39 games.
    for (int uses = 1; uses <= maxUses && !level.empty(); ++uses) {
        std::vector<Game> next;
        for (const Game& game : level) {
            for (int target : targets) {
                Game tried = game;
                const Action action =
                    kind == BoosterType::UNDO ? Action{Undo{}} : Action{UseBooster{kind, target}};
                if (!tried.Execute(action).applied) continue;
                if (tried.AnyFit()) return uses;
                // Games of the last level are not kept, as nothing would expand them.
                if (uses < maxUses) next.push_back(std::move(tried));
            }
        }
        level = std::move(next);
    }
    return 0;
}

Bits HelpfulBlows(const Game& game) {
    Bits cells = 0;
    ForEachCell(game.state().position.cells, [&](int cell) {
        Game tried = game;
        if (tried.Execute(UseBooster{BoosterType::ONE_BLOCK_DESTROY, cell}).applied &&
            tried.AnyFit()) {
            cells |= CellBit(cell);
        }
    });
    return cells;
}

}  // namespace

int BoosterHelp::UsesOf(BoosterType kind) const {
    // NONE has value 0 and so index -1, which the range check turns into 0 uses.
    const int index = static_cast<int>(kind) - 1;
    return index >= 0 && index < static_cast<int>(uses.size()) ? uses[static_cast<size_t>(index)]
                                                               : 0;
}

bool BoosterHelp::Any() const {
    return std::any_of(uses.begin(), uses.end(), [](int n) { return n > 0; });
}

BoosterHelp BoostersThatHelp(const Game& game) {
    BoosterHelp help;
    // An empty tray is not stuck either, so it also gets no help.
    if (!game.Stuck() || game.state().lostToBomb) return help;
    help.hammerCells = HelpfulBlows(game);
    help.uses[0] = help.hammerCells ? 1 : 0;
    help.uses[1] = FewestUses(game, BoosterType::UNDO, 1);
    help.uses[2] = FewestUses(game, BoosterType::ROTATE_BLOCK, kMaxTurns);
    help.uses[3] = FewestUses(game, BoosterType::REMOVE_BLOCK, kMaxRemovals);
    return help;
}

}  // namespace rules
