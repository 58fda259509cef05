#pragma once
// A digest of the game's state: the rules' state of the running game (its random stream
// included), the mode and the game count. Decoration draws from another stream and does not enter
// it. Two runs that agree on it agree on everything the rules decide; replays compare it as they go.
#include <cstdint>

struct GameScene;

class StateHash {
  public:
    static uint64_t Compute(GameScene& scene);
};
