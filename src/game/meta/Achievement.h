#pragma once
// One authored achievement: a goal, the reward its completion unlocks and whether the reward has
// been taken. Completion is never stored; it is read from the goal each time.
#include "game/meta/Goal.h"
#include "game/meta/Reward.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Achievement {
  public:
    int id = 0;
    platform::Ref<Goal> goal;
    platform::Ref<Reward> reward;
    // Raised after a successful claim.
    platform::Event<> RewardClaimed;

    // The goal's state as the meta-game last looked at it (set when a game is set up).
    bool LastIsGoalCompleted() const { return lastIsGoalCompleted_; }
    void SetLastIsGoalCompleted(bool value) { lastIsGoalCompleted_ = value; }
    bool IsRewardClaimed() const { return isRewardClaimed_; }
    // Restores the stored flag; a claim goes through Claim().
    void SetRewardClaimed(bool value) { isRewardClaimed_ = value; }

    bool IsGoalCompleted() const { return goal && goal->IsCompleted(); }
    bool CanClaimReward() const { return !isRewardClaimed_ && IsGoalCompleted(); }

    // Marks the reward taken and grants it once the save file holds the claim (at once without a
    // save store); nothing when it cannot be claimed.
    void Claim();

  private:
    bool lastIsGoalCompleted_ = false;
    bool isRewardClaimed_ = false;
};
