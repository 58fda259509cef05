#pragma once
// A digest of a game's state, the random stream included: two runs that agree on it agree on
// every rule the game applies. Action replays check it after each action.
#include <cstdint>

#include "game/rules/GameState.h"

namespace rules {

uint64_t HashState(const GameState& state);

}  // namespace rules
