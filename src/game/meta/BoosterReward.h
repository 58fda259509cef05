#pragma once
// A reward of `num` boosters of one kind, added to the player's stock when claimed.
#include "game/meta/Reward.h"
#include "game/modes/BoosterManager.h"

class BoosterReward : public Reward {
  public:
    BoosterManager::BoosterType boosterType = BoosterManager::BoosterType::UNDO;
    int num = 1;

    void ClaimReward() override;
    std::string GoalName() const override;
};
