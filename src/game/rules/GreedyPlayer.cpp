/*
 * Scans every dealt piece over the free places of the board, keeps the placements that clear the
 * most cells and draws one of them. The free counts per row and column are taken once, so each
 * candidate is scored without playing it. Only the player's own stream advances, and not at all
 * when nothing fits.
 */
#include "game/rules/GreedyPlayer.h"

#include <array>

namespace rules {

std::optional<Place> GreedyPlayer::Choose(const Game& game) {
    const Bits occupied = game.state().position.cells;
    // Free cells per row and column: a candidate completes a line when it fills all of them.
    std::array<int, kBoardSize> rowFree{}, colFree{};
    for (int i = 0; i < kBoardSize; ++i) {
        rowFree[static_cast<size_t>(i)] = kBoardSize - Count(occupied & RowMask(i));
        colFree[static_cast<size_t>(i)] = kBoardSize - Count(occupied & ColumnMask(i));
    }
    std::array<Place, kTraySlots * kCellCount> ties;
    size_t tied = 0;
    // Below any real count, so that a placement clearing nothing still becomes the first best.
    int bestCleared = -1;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const Shape* shape = game.SlotShape(slot);
        if (!shape) continue;
        for (int r = 0; r + shape->height() <= kBoardSize; ++r) {
            for (int c = 0; c + shape->width() <= kBoardSize; ++c) {
                if ((shape->origin() << CellIndex(r, c)) & occupied) continue;
                int rows = 0, cols = 0;
                for (int i = 0; i < shape->height(); ++i) rows += rowFree[static_cast<size_t>(r + i)] == shape->blocksOnRow(i);
                for (int j = 0; j < shape->width(); ++j) cols += colFree[static_cast<size_t>(c + j)] == shape->blocksOnColumn(j);
                // Cells where a full row and a full column cross count once: one of each on a
                // board of 10 gives 20 - 1 = 19.
                const int cleared = kBoardSize * (rows + cols) - rows * cols;
                if (cleared < bestCleared) continue;
                if (cleared > bestCleared) {
                    bestCleared = cleared;
                    tied = 0;
                }
                ties[tied++] = Place{slot, r + shape->anchorRow(), c + shape->anchorCol()};
            }
        }
    }
    if (tied == 0) return std::nullopt;
    return ties[static_cast<size_t>(rng_.Range(0, static_cast<int>(tied)))];
}

}  // namespace rules
