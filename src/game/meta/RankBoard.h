#pragma once
// One rank board as the server sent it: the lines in display order and the player's own line.
#include <vector>

#include "game/meta/RankInfo.h"

struct RankBoard {
    std::vector<RankInfo> ranks;
    RankInfo playerRank;
};
