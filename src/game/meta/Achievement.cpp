#include "game/meta/Achievement.h"

void Achievement::Claim() {
    if (!CanClaimReward()) return;
    if (reward) reward->ClaimReward();
    isRewardClaimed_ = true;
    RewardClaimed.Invoke();
}
