#include "game/rules/LookBack.h"

#include <array>
#include <bit>
#include <vector>

namespace rules {
namespace {
struct Decision {
    GameState before;
    Place played;
    Bits cells = 0;  // what the player's piece covered
    int move = 0;
};

// Every placement of the game with the state it was made in, replayed through the rules.
std::vector<Decision> Decisions(const LoggedGame& logged, const PieceCatalog& catalog,
                                float tickSeconds) {
    std::vector<Decision> decisions;
    Game game(catalog, logged.start);
    int move = 0;
    for (const LoggedAction& a : logged.actions) {
        while (game.state().ticks < a.ticks) game.Execute(Tick{tickSeconds});
        const Place* place = std::get_if<Place>(&a.action);
        if (!place) {
            if (!game.Execute(a.action).applied) break;
            continue;
        }
        Decision d{game.state(), *place, 0, ++move};
        const Outcome out = game.Execute(a.action);
        if (!out.applied) break;  // not the game it claims to be: stop where it stops
        d.cells = out.placed;
        if (!d.before.tutorial) decisions.push_back(std::move(d));
    }
    return decisions;
}

// Plays the line on the game as it stood and asks whether the pieces that come next (the game's
// own, from its stream) could then be placed too: a line that only delays the loss by one deal
// teaches nothing. Where a placement brings a new piece, the pieces after its slot move up.
bool CarriesOn(const GameState& before, const SolverLine& line, const PieceCatalog& catalog,
               Solver& solver) {
    Game game(catalog, before);
    std::array<int, kTraySlots> slotOf{0, 1, 2};  // where each slot of the start is now
    for (int i = 0; i < line.count; ++i) {
        const LineStep& step = line.steps[static_cast<size_t>(i)];
        const int slot = slotOf[static_cast<size_t>(step.slot)];
        if (!game.Execute(Place{slot, step.row, step.col}).applied) return false;
        if (game.SingleRefills()) {
            for (int& s : slotOf) s -= s > slot ? 1 : 0;
        }
    }
    if (game.Lost()) return false;
    const SolverLine next = solver.Solve(game.state());
    return next.value.alive;
}
}  // namespace

int LinesIn(Bits cleared) {
    return std::popcount(FullRows(cleared)) + std::popcount(FullColumns(cleared));
}

Lesson FindLesson(const LoggedGame& game, const PieceCatalog& catalog, float tickSeconds,
                  const std::atomic<bool>* cancel, int maxPlacements) {
    Lesson lesson;
    const std::vector<Decision> decisions = Decisions(game, catalog, tickSeconds);
    Solver solver(catalog);
    Lesson weaker;  // alive for the pieces in hand, whatever came next
    int looked = 0;
    for (auto d = decisions.rbegin(); d != decisions.rend() && looked < maxPlacements;
         ++d, ++looked) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return Lesson{};
        const SolverLine line = solver.Solve(d->before);
        // Where the player did what the solver would have done, there is nothing to learn.
        if (!line.value.alive || line.count == 0 || line.steps[0].cells == d->cells) continue;
        Lesson found{true, d->before, line, d->played, d->move, 0};
        for (int i = 0; i < line.count; ++i)
            found.lines += LinesIn(line.steps[static_cast<size_t>(i)].cleared);
        if (CarriesOn(d->before, line, catalog, solver)) return found;
        if (!weaker.found) weaker = std::move(found);
    }
    lesson = std::move(weaker);
    return lesson;
}

}  // namespace rules
