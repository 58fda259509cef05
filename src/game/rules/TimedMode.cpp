// The timed mode's bar and the fall of the blocks when it runs full.
#include <algorithm>

#include "game/rules/Game.h"

namespace rules {
namespace {
// Steps of game time add up in float; a fill that is this close to its length is done.
constexpr float kTimeSlack = 1e-5f;
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void Game::Apply(const Tick& a, Outcome& out) {
    ++state_.ticks;
    if (state_.mode != GameMode::TIMED) return;
    TimedBar& bar = state_.bar;
    if (bar.filling) {
        bar.fillElapsed += a.seconds;
        const float t = std::min(1.f, bar.fillElapsed / TimedBar::kFillSeconds);
        bar.level = Clamp01(bar.fillFrom + (bar.fillTo - bar.fillFrom) * t);
        out.barChanged = true;
        if (bar.fillElapsed + kTimeSlack >= TimedBar::kFillSeconds) {
            bar.level = Clamp01(bar.fillTo);
            bar.filling = false;
            BarChanged(out);
        }
        return;
    }
    if (!bar.draining) return;
    const float before = bar.level;
    bar.level = Clamp01(bar.level - a.seconds / TimedBar::kDrainSeconds);
    out.barChanged = bar.level != before;
    BarChanged(out);
}

void Game::Apply(const FillBar& a, Outcome& out) {
    TimedBar& bar = state_.bar;
    // A fill still running stops where it is; the rest of it is lost.
    bar.fillFrom = bar.level;
    bar.fillTo = bar.level + a.amount;
    bar.fillElapsed = 0;
    bar.filling = true;
    bar.draining = false;
    out.barChanged = true;
}

void Game::BarChanged(Outcome& out) {
    TimedBar& bar = state_.bar;
    if (bar.level >= 1) {
        bar.level = 0;
        out.barFull = true;
        out.barChanged = true;
        Apply(Fall{}, out);
    } else if (bar.level <= 0) {
        bar.level = 0;
    }
    bar.draining = true;
}

void Game::ResetBar() {
    state_.bar = TimedBar{};
}

void Game::Apply(const Fall&, Outcome& out) {
    Position& p = state_.position;
    out.beforeFall = p;
    const Position& before = out.beforeFall;
    std::array<int, kCellCount> movedTo{};
    movedTo.fill(-1);
    p.cells = 0;
    p.colour = Position::Uncoloured();
    for (int col = 0; col < kBoardSize; ++col) {
        ColumnFall& fall = out.fall[static_cast<size_t>(col)];
        for (int row = 0; row < kBoardSize; ++row) {
            const int from = CellIndex(row, col);
            if (!Has(before.cells, from)) continue;
            fall.rowsBefore |= 1u << row;
            const int to = CellIndex(fall.count++, col);
            movedTo[static_cast<size_t>(from)] = to;
            p.cells |= CellBit(to);
            p.colour[static_cast<size_t>(to)] = before.colour[static_cast<size_t>(from)];
        }
    }
    // A bomb falls with its block.
    for (Bomb& b : p.bombs) b.cell = movedTo[static_cast<size_t>(b.cell)];
    p.bombs.EraseIf([](const Bomb& b) { return b.cell < 0; });
    out.fell = true;
    ClearFullLines(out);
}

}  // namespace rules
