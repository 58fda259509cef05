/*
 * Fills one row from its achievement and picks one of three states: in progress with a slider,
 * completed with a claim button, or claimed with a tick. SetAchievement and a click on the claim
 * button both end in Refresh, which reads the state from the achievement again. The widgets are
 * optional, and each is tested before use.
 */
#include "game/meta/AchievementItem.h"

#include <string>

#include "common/services/AnalyticsManager.h"
#include "game/meta/BoosterReward.h"
#include "game/meta/CompleteGameGoal.h"
#include "game/meta/ReachHighScoreGoal.h"
#include "game/modes/BoosterManager.h"
#include "platform/engine/Tweens.h"

using namespace platform;

void AchievementItem::SetAchievement(std::shared_ptr<Achievement> value) {
    achievement = std::move(value);
    Refresh();
}

void AchievementItem::Refresh() {
    if (!achievement) return;
    const Goal* goal = achievement->goal.get();
    if (nameText && goal) nameText->SetText(goal->DescriptionText());
    RefreshIcon();
    RefreshReward();
    if (claimButton) claimButton->SetInteractable(achievement->CanClaimReward());

    // Completion is tested before the claimed flag, so a claimed row shows its tick only while its
    // goal still reads as completed.
    if (achievement->IsGoalCompleted()) {
        if (progress) progress->gameObject().SetActive(false);
        if (achievement->IsRewardClaimed()) {
            if (claimButton) claimButton->gameObject().SetActive(false);
            ShowTick();
        } else {
            if (claimButton) claimButton->gameObject().SetActive(true);
            if (tickIcon) tickIcon->gameObject().SetActive(false);
        }
        return;
    }
    if (progress) progress->gameObject().SetActive(true);
    if (claimButton) claimButton->gameObject().SetActive(false);
    if (tickIcon) tickIcon->gameObject().SetActive(false);
    if (goal) TweenProgress(goal->Progress());
}

void AchievementItem::RefreshIcon() {
    if (!icon) return;
    const Goal* goal = achievement->goal.get();
    // With no goal both casts give null and the icon stays as it is.
    if (dynamic_cast<const CompleteGameGoal*>(goal) && gameGoalIcon) icon->SetSprite(gameGoalIcon);
    if (dynamic_cast<const ReachHighScoreGoal*>(goal) && scoreGoalIcon)
        icon->SetSprite(scoreGoalIcon);
}

void AchievementItem::RefreshReward() {
    // A missing reward or one of another kind leaves the authored reward icon and text in place.
    const auto* booster = dynamic_cast<const BoosterReward*>(achievement->reward.get());
    if (!booster) return;
    if (rewardIcon && BoosterManager::Exists()) {
        if (SpritePtr sprite = BoosterManager::Instance()->GetIconSprite(booster->boosterType)) {
            rewardIcon->SetSprite(std::move(sprite));
        }
    }
    if (rewardText) rewardText->SetText("x " + std::to_string(booster->num));
}

void AchievementItem::ShowTick() {
    if (!tickIcon) return;
    GameObject& tick = tickIcon->gameObject();
    tick.SetActive(true);
    // The alpha drops to 0 before the tween starts, so each Refresh of a claimed row plays the
    // fade from the beginning.
    tickIcon->SetColor(tickIcon->color().WithAlpha(0));
    // The tween captures its own Ref and tests it at every step, because the popup can destroy the
    // row while the fade runs.
    Ref<UI::Image> target = tickIcon;
    Tweens::Kill(&tick);
    Tweens::Value(0, 1, kAnimSeconds, [target](float a) {
        if (target) target->SetColor(target->color().WithAlpha(a));
    }).SetTarget(&tick);
}

void AchievementItem::TweenProgress(float to) {
    if (!progress) return;
    Ref<UI::Slider> slider = progress;
    Tweens::Kill(&progress->gameObject());
    // Starting from the slider's present value lets a repeated Refresh continue from what is on
    // screen instead of jumping back.
    Tweens::Value(slider->value(), to, kAnimSeconds, [slider](float v) {
        if (slider) slider->SetValue(v);
    }).SetTarget(&progress->gameObject());
}

void AchievementItem::OnClickClaim() {
    if (!achievement) return;
    achievement->Claim();
    // Must follow Claim, which sets the claimed flag that swaps the button for the tick.
    Refresh();
    if (Quillon::Common::AnalyticsManager::Exists() && achievement->goal) {
        Quillon::Common::AnalyticsManager::Instance()->LogClaimAchievement(
            achievement->goal->GoalName());
    }
}
