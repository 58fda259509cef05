/*
 * Runs a countdown that ends in a rewarded video or in the game over. OnShowing resets the popup,
 * StartCountTime starts the clock after a short wait, and FixedUpdate counts down and declines for
 * the player at zero. isUpdate tells whether the clock runs, declined_ that the game over is on
 * its way. The handlers for watching, reward and declining do nothing once declined_ is set or the
 * popup no longer shows, so a late press or reward cannot undo the ending.
 */
#include "game/modes/SecondChancePopup.h"

#include <cmath>
#include <string>

#include "common/ads/MobileAdsManager.h"
#include "common/presentation/Timer.h"
#include "common/services/AnalyticsManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/NotifyPanel.h"
#include "platform/engine/Time.h"

using namespace platform;
using Quillon::Common::AnalyticsManager;
using Quillon::Common::MobileAdsManager;
using Quillon::Common::PopupData;

void SecondChancePopup::OnShowing(const std::optional<PopupData>& /*inData*/) {
    if (PlayManager* play = PlayManager::Instance()) play->SetCanClickPiece(false);
    isUpdate = false;
    declined_ = false;
    if (durationText) durationText->SetText(std::to_string(static_cast<int>(timeSecondChance)));
    SetFill(1);
    StartCoroutine(StartCountTime());
}

Routine SecondChancePopup::StartCountTime() {
    co_await WaitForSeconds(0.4f);
    // Set after the wait, so the opening 0.4 s is not taken from the player's time.
    duration = timeSecondChance;
    isUpdate = true;
}

void SecondChancePopup::FixedUpdate() {
    if (!isUpdate) return;
    // The clock stands still while the game is paused.
    if (PlayManager::Exists() && PlayManager::Instance()->IsPaused()) return;
    duration -= Time::fixedDeltaTime();
    if (durationText) durationText->SetText(std::to_string(static_cast<int>(std::floor(duration))));
    SetFill(duration / timeSecondChance);
    if (duration <= 0) {
        // The last step can take duration just below zero, and the floor of -0.01 is -1, so the
        // text is set to 0 here.
        if (durationText) durationText->SetText("0");
        OnEventNoTks();
        SetFill(0);
        isUpdate = false;
    }
}

void SecondChancePopup::OnEventYes() {
    if (!IsShowing() || declined_) return;  // a press during the closing fade, or too late
    MobileAdsManager* ads = MobileAdsManager::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (ads && ads->IsRewardedLoaded()) {
        // The video may end after the popup is gone, so the callback holds a Ref and tests it
        // before use.
        Ref<SecondChancePopup> self(this);
        ads->ShowRewardedAd(nullptr, [self] {
            if (self) self->OnRewarded();
        });
        if (analytics) analytics->LogShowRewardedAd(kLocation);
        return;
    }
    if (analytics) analytics->LogRewardedAdNotLoaded(kLocation);
    if (NotifyPanel* notice = NotifyPanel::Instance()) notice->ShowAdsIsLoading();
}

void SecondChancePopup::OnRewarded() {
    // The time ran out as the video started: the game has ended.
    if (!IsShowing() || declined_) return;
    PlayManager* play = PlayManager::Instance();
    if (play) play->SetIsPlayingGame(false);
    isUpdate = false;
    Hide(false);
    if (play) play->DestroyBlockSecondChance();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEarnRewards(kLocation);
}

void SecondChancePopup::OnEventNoTks() {
    // Once only: the button may still be pressed as the popup waits, or the time run out then.
    if (!IsShowing() || declined_) return;
    // Set at once, although the game over comes 0.2 s later: in between, a second decline, a press
    // to watch or a late reward is turned away.
    declined_ = true;
    isUpdate = false;
    // On the game manager, which outlives this popup's own schedule.
    platform::Ref<SecondChancePopup> self(this);
    if (GameManager* gm = GameManager::Instance()) {
        Quillon::Common::Timer::Schedule(*gm, 0.2f, [self] {
            // Only the hiding depends on the popup; the game over comes even if the popup is gone
            // by then.
            if (self) self->Hide(false);
            if (GameManager* game = GameManager::Instance()) game->GameOver();
        });
    } else {
        Hide(false);
    }
}

void SecondChancePopup::SetFill(float amount) {
    if (fillSecondChance) fillSecondChance->SetFillAmount(amount);
}
