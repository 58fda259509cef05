#pragma once
// A digest of the game's state: the board's occupancy, the tray, the scores, the mode, the game
// count and the random generator. Two runs that agree on it agree on everything a player sees
// change; replays compare it as they go.
#include <cstdint>

struct GameScene;

class StateHash {
  public:
    static uint64_t Compute(GameScene& scene);
};
