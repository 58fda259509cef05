#pragma once
// The simplest player worth measuring against: of every placement of every dealt piece, the one
// that clears the most cells; ties go to a draw from the player's own stream (not the game's, so
// that the deals stay the game's own).
#include <optional>

#include "game/rules/Actions.h"
#include "game/rules/Game.h"
#include "game/rules/Rng.h"

namespace rules {

class GreedyPlayer {
  public:
    explicit GreedyPlayer(uint64_t seed) : rng_(seed) {}
    // None when no dealt piece fits.
    std::optional<Place> Choose(const Game& game);

  private:
    Rng rng_;
};

}  // namespace rules
