/*
 * Passes a claim on to the booster stock; without a BoosterManager nothing is granted, and the
 * error log names the lost reward by kind and count.
 */
#include "game/meta/BoosterReward.h"

#include <string>

#include "platform/services/Log.h"

void BoosterReward::ClaimReward() {
    if (BoosterManager* boosters = BoosterManager::Instance()) {
        boosters->AddBoosterReward(boosterType, num);
    } else {
        platform::Log::Error("[BoosterReward] No booster store: " + GoalName() + " not granted");
    }
}

std::string BoosterReward::GoalName() const {
    return "BoosterReward_" + std::string(BoosterTypeName(boosterType)) + "_" + std::to_string(num);
}
