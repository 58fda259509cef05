#pragma once
// One line of a rank board.
#include <string>

struct RankInfo {
    int rank = 0;  // 1 = first; negative: the player has no rank
    std::string name;
    int score = 0;          // negative: no score
    bool verified = false;  // the server replayed the game that scored it

    bool operator==(const RankInfo&) const = default;
};
