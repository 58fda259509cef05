#include "game/modes/RewardedAdsPlayButton.h"

#include "common/ads/MobileAdsManager.h"
#include "platform/engine/Time.h"

using namespace platform;

void RewardedAdsPlayButton::Awake() {
    button = GetComponent<UI::Button>();
    animator = GetComponent<Animation>();
}

void RewardedAdsPlayButton::Update() {
    const float now = Time::realtimeSinceStartup();
    if (!(now - lastCheckTime > checkDuration)) return;
    lastCheckTime = now;
    auto* ads = Quillon::Common::MobileAdsManager::Instance();
    const bool loaded = ads && ads->IsRewardedLoaded();
    if (button) button->SetInteractable(loaded);
    if (animator) animator->SetEnabled(loaded);
}
