/*
 * Keeps the chosen star in rateScore_, mirrors it in the star buttons and, on submission, stores
 * it and opens the follow-up dialog through the SdkManager. A score saved earlier is loaded in
 * Awake and counts as rated, yet each enabling shows no stars and locks the yes button until Rate
 * accepts a value.
 */
#include "sdk/dialogs/RatePopup.h"

#include "common/services/AnalyticsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Preferences.h"
#include "sdk/manager/SdkManager.h"

namespace Quillon::Sdk {

void RatePopup::Awake() {
    rateScore_ = platform::Preferences::Instance().GetInt(kRateScoreKey, 0);
}

void RatePopup::OnEnable() {
    ShowStars(0);
    if (yesButton) yesButton->SetInteractable(false);
}

void RatePopup::Rate(int value) {
    if (value < 1 || value > 5) return;
    if (yesButton) yesButton->SetInteractable(true);
    rateScore_ = value;
    ShowStars(value);
}

void RatePopup::ShowStars(int value) {
    for (size_t i = 0; i < stars.size(); ++i) {
        platform::UI::Button* star = stars[i].get();
        if (star == nullptr || star->transform().childCount() == 0) continue;
        // Star i stands for score i + 1: value 3 shows the children of stars 0, 1 and 2, and value
        // 0 hides them all.
        star->transform().GetChild(0)->gameObject().SetActive(value >= static_cast<int>(i) + 1);
    }
}

void RatePopup::SubmitRating() {
    if (rateScore_ == 0) return;
    platform::Preferences::Instance().SetInt(kRateScoreKey, rateScore_);
    if (SdkManager* manager = SdkManager::Instance()) {
        if (rateScore_ == 5) {
            manager->ShowRateInStorePopup();
        } else {
            manager->ShowSupportPopup();
        }
    }
    if (Common::AnalyticsManager::Exists()) {
        Common::AnalyticsManager::Instance()->LogRateApp(rateScore_);
    }
}

}  // namespace Quillon::Sdk
