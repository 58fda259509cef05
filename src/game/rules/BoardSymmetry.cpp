/*
 * Maps single cells, then whole sets, through one of eight numbered symmetries, and slides a set
 * into the corner at cell 0. Sets are rebuilt cell by cell, so a mapped set keeps its cell count.
 */
#include "game/rules/BoardSymmetry.h"

#include <algorithm>

namespace rules {

int MapCell(int g, int cell) {
    constexpr int last = kBoardSize - 1;
    const int r = RowOf(cell);
    const int c = ColumnOf(cell);
    switch (g) {
        case 1:
            // Row 0, column 0 (cell 0) goes to row 0, column 9 (cell 9); doing this twice gives
            // case 2.
            return CellIndex(c, last - r);  // a quarter turn
        case 2:
            return CellIndex(last - r, last - c);  // a half turn
        case 3:
            return CellIndex(last - c, r);  // three quarters
        case 4:
            return CellIndex(r, last - c);  // left to right
        case 5:
            return CellIndex(last - r, c);  // top to bottom
        case 6:
            return CellIndex(c, r);  // the diagonal
        case 7:
            return CellIndex(last - c, last - r);  // the other diagonal
        default:
            return cell;
    }
}

Bits MapCells(int g, Bits cells) {
    if (g == 0) return cells;
    Bits out = 0;
    ForEachCell(cells, [&](int cell) { out |= CellBit(MapCell(g, cell)); });
    return out;
}

Bits Normalised(Bits cells) {
    if (!cells) return 0;
    int row = kBoardSize, col = kBoardSize;
    ForEachCell(cells, [&](int cell) {
        row = std::min(row, RowOf(cell));
        col = std::min(col, ColumnOf(cell));
    });
    Bits out = 0;
    // One offset serves every cell: 23 and 34 have lowest row 2 and column 3, so subtracting 23
    // leaves 0 and 11.
    ForEachCell(cells, [&](int cell) { out |= CellBit(cell - CellIndex(row, col)); });
    return out;
}

}  // namespace rules
