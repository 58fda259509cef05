#pragma once
// What a stored resume record may hold: only what play can produce. A record read from storage
// is cut down to it, so that a damaged or hand-made record can neither slow every placement
// (thousands of undo steps) nor overflow a score or name a cell twice.
#include <vector>

struct DataMode;

class ResumeLimits {
  public:
    static constexpr int kCellCount = 100;  // cell indexes are 0..99

    // Scores in range; cell lists without cells out of the board or listed twice; at most one
    // bomb a cell, its countdown in range. (The record's reader keeps only the newest
    // DataMode::kMaxSteps undo steps.)
    static void Clamp(DataMode& record);
    // The cells in 0..kCellCount-1, each the first time it is listed.
    static std::vector<int> Cells(const std::vector<int>& cells);
};
