#pragma once
// Reached once the best score of the mode now selected is at least `score`; so it can read as
// reached in one mode and not in another.
#include "game/meta/Goal.h"

class ReachHighScoreGoal : public Goal {
  public:
    int score = 1;

    bool IsCompleted() const override;
    std::string DescriptionText() const override;
    float Progress() const override;
    std::string GoalName() const override;
};
