/*
 * Lets a button take presses, and its animation run, by whether a rewarded video is loaded. Update
 * makes the check at intervals; OnEnable and a change in what the button offers reset
 * lastCheckTime so that the next Update checks without waiting.
 */
#include "game/modes/RewardedAdsPlayButton.h"

#include "common/ads/MobileAdsManager.h"
#include "platform/engine/Time.h"

using namespace platform;

void RewardedAdsPlayButton::Awake() {
    button = GetComponent<UI::Button>();
    animator = GetComponent<Animation>();
}

void RewardedAdsPlayButton::OnEnable() {
    lastCheckTime = -std::numeric_limits<float>::infinity();
}

void RewardedAdsPlayButton::Update() {
    const bool offering = !offersVideo || offersVideo();
    if (offering != offering_) {
        offering_ = offering;
        lastCheckTime = -std::numeric_limits<float>::infinity();
    }
    const float now = Time::realtimeSinceStartup();
    // After a reset lastCheckTime is minus infinity, so the difference is infinite and passes for
    // any finite checkDuration.
    if (!(now - lastCheckTime > checkDuration)) return;
    lastCheckTime = now;
    if (!offering) {
        SetUsable(true);
        return;
    }
    auto* ads = Quillon::Common::MobileAdsManager::Instance();
    // Without an ads manager no video can play, so the button is held back.
    SetUsable(ads && ads->IsRewardedLoaded());
}

void RewardedAdsPlayButton::SetUsable(bool usable) {
    if (UI::CanvasGroup* group = gate.get()) {
        group->SetInteractable(usable);
    } else if (button) {
        button->SetInteractable(usable);
    }
    if (animator) animator->SetEnabled(usable);
}
