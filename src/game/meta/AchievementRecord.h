#pragma once
// One achievement as written in the content file, before its goal and reward objects exist.
#include <string>

struct AchievementRecord {
    enum class GoalKind { CompleteGame, ReachHighScore };

    int id = 0;
    GoalKind goalKind = GoalKind::CompleteGame;
    int threshold = 1;    // games to finish, or the score to reach
    int boosterType = 1;  // a real booster kind, 1 to 4
    int boosterCount = 1;
};
