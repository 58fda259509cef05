#pragma once
// How cleared cells become lines and praise: the same rule for every clear.
#include "game/rules/Outcome.h"

namespace rules {

// Cleared cells over the line length, halves to the even neighbour: 19 cells (a row and a
// column) are 2 lines, 15 are 2, 25 are 2, 28 are 3.
int LinesOf(int clearedCells);
// Good for one line, Great for two, Excellent for three or more; None for no line.
Praise PraiseFor(int lines);
// a + b, held at kMaxScore.
int SaturatingAdd(int a, int b);

}  // namespace rules
