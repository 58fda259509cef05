/*
 * Turns cleared cells into lines and lines into praise, and adds scores within their bounds.
 */
#include "game/rules/Scoring.h"

#include <algorithm>

namespace rules {

int LinesOf(int clearedCells) {
    const int whole = clearedCells / kBoardSize;
    const int rest = clearedCells % kBoardSize;
    if (rest * 2 > kBoardSize) return whole + 1;
    if (rest * 2 < kBoardSize) return whole;
    // An exact half: 15 cells give 1 and rest 5, and the odd 1 goes up to 2.
    return whole % 2 == 0 ? whole : whole + 1;
}

Praise PraiseFor(int lines) {
    switch (std::min(2, lines - 1)) {
        case 0: return Praise::Good;
        case 1: return Praise::Great;
        case 2: return Praise::Excellent;
        default: return Praise::None;
    }
}

int SaturatingAdd(int a, int b) {
    // Summed in the wider type, since an int could overflow before the clamp.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxScore));
}

}  // namespace rules
