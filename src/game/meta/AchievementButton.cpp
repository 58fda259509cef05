/*
 * Recomputes the badge and the button's visibility from the two managers' counts at start, on each
 * return home and after each claim. Awake looks both managers up once and keeps the subscription
 * tokens that OnDestroy needs; a missing manager counts as zero.
 */
#include "game/meta/AchievementButton.h"

#include <string>

#include "game/flow/GameManager.h"
#include "game/meta/AchievementManager.h"

bool AchievementButton::ShouldShow(int gameCount, int canClaimNum, int claimedNum) {
    return gameCount >= kMinGames || canClaimNum > 0 || claimedNum > 0;
}

void AchievementButton::Awake() {
    gameManager_ = GameManager::Instance();
    achievementManager_ = AchievementManager::Instance();
    if (gameManager_) homeToken_ = gameManager_->ReturnHome.Subscribe([this] { Refresh(); });
    if (achievementManager_) {
        claimToken_ =
            achievementManager_->RewardClaimed.Subscribe([this](Achievement&) { Refresh(); });
    }
}

void AchievementButton::Start() {
    Refresh();
}

// The handlers capture this, so they must be removed before the button is gone.
void AchievementButton::OnDestroy() {
    if (gameManager_) gameManager_->ReturnHome.Unsubscribe(homeToken_);
    if (achievementManager_) achievementManager_->RewardClaimed.Unsubscribe(claimToken_);
}

void AchievementButton::Refresh() {
    const int canClaim = achievementManager_ ? achievementManager_->CanClaimNum() : 0;
    const int claimed = achievementManager_ ? achievementManager_->ClaimedNum() : 0;
    const int games = gameManager_ ? gameManager_->GameCount() : 0;
    if (numberImage) numberImage->SetActive(canClaim > 0);
    if (numberText) numberText->SetText(std::to_string(canClaim));
    // With one game counted, a single claimable or already claimed reward is enough to show it.
    gameObject().SetActive(ShouldShow(games, canClaim, claimed));
}
