#pragma once
// Reads the authored achievements from content/achievements.json:
//   {"achievements": [{"id": 1,
//                      "goal": {"kind": "CompleteGameGoal", "gameCount": 5},
//                      "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 2}}, …]}
// Goal kinds: "CompleteGameGoal" (gameCount) and "ReachHighScoreGoal" (score). An entry that breaks
// a rule (duplicate id, a threshold or count below 1, an unknown kind) is left out with a warning;
// the others still load. Whole numbers may be written with a fraction (5.0). Entries past
// kMaxAchievements are left out, and a text beyond the JSON reader's bounds gives none.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/AchievementRecord.h"

class AchievementTable {
  public:
    static constexpr const char* resourcePath = "content/achievements.json";
    // Each achievement is a row of the achievements popup, built at start.
    static constexpr size_t kMaxAchievements = 64;
    static constexpr size_t kMaxTextBytes = 256 * 1024;

    static std::vector<AchievementRecord> Parse(const std::string& text);
    // The resource, or nothing (logged) when it is missing.
    static std::vector<AchievementRecord> Load();

    // 1 to 4 for the booster kinds' enumerator names, 0 for anything else.
    static int BoosterTypeFromName(std::string_view name);
};
