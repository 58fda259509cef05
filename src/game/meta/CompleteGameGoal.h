#pragma once
// Reached once the player has finished `gameCount` games, in any mode.
#include "game/meta/Goal.h"

class CompleteGameGoal : public Goal {
  public:
    int gameCount = 1;

    bool IsCompleted() const override;
    std::string DescriptionText() const override;
    float Progress() const override;
    std::string GoalName() const override;
};
