#pragma once
// The eight symmetries of the square board (turns and mirrors). The piece templates are closed
// under them, so a board that a symmetry leaves unchanged, with a tray it maps onto itself, has
// equivalent placements that a search need try only once.
#include "game/rules/CellMask.h"

namespace rules {

inline constexpr int kSymmetries = 8;  // 0 is the identity

// Where symmetry `g` takes a cell.
int MapCell(int g, int cell);
Bits MapCells(int g, Bits cells);
// The cells moved so that their lowest row and leftmost column are row 0 and column 0: two sets
// of the same shape anywhere on the board agree here.
Bits Normalised(Bits cells);

}  // namespace rules
