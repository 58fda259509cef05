#pragma once
// The range every score stays in, whether it is read from storage or added up in play: far
// above what any game reaches, and far enough below INT_MAX that no sum of points overflows.
#include <cstdint>

class ScoreLimits {
  public:
    static constexpr int kMaxScore = 999'999'999;

    // Held to 0..kMaxScore.
    static int Clamp(int64_t score);
    // score + gained, held to 0..kMaxScore.
    static int Add(int score, int gained);
};
