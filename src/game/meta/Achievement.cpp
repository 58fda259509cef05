#include "game/meta/Achievement.h"

#include <utility>

#include "common/framework/SaveManager.h"

using Quillon::Common::SaveManager;

void Achievement::Claim() {
    if (!CanClaimReward()) return;
    // The claim reaches the save file before the reward reaches the booster stock: a crash in
    // between loses the reward at worst, and never lets it be claimed twice.
    isRewardClaimed_ = true;
    auto grant = [granted = reward] {
        if (granted) granted->ClaimReward();
    };
    if (SaveManager::Exists()) {
        SaveManager::Instance()->StoreThen(std::move(grant));
    } else {
        grant();
    }
    RewardClaimed.Invoke();
}
