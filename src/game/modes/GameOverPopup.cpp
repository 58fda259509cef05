/*
 * Fills the game-over card from the finished game and answers its buttons. OnShowing counts the
 * game, chooses between rating prompt and advert, and sets the scores, the kind of game and the
 * lesson hint before the base popup shows. The lesson may arrive later, so Start subscribes to
 * LessonReady and refreshes the hint then. Home, replay and watching again act only while the
 * popup is showing.
 */
#include "game/modes/GameOverPopup.h"

#include <any>
#include <string>

#include "common/framework/ScreenManager.h"
#include "common/services/AnalyticsManager.h"
#include "common/services/LocalizationManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BoardReplay.h"
#include "game/modes/GameReview.h"
#include "game/modes/NotifyPanel.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::PopupData;

namespace {
int IntAt(const std::optional<PopupData>& data, size_t i) {
    if (!data || data->size() <= i) return 0;
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or mistyped entry reads as 0.
    if (const int* value = std::any_cast<int>(&(*data)[i])) return *value;
    return 0;
}
}  // namespace

bool GameOverPopup::AskForRating() {
    // An unset hook and a hook that finds no SDK manager both end as an empty optional, and so as
    // "not shown".
    std::optional<bool> shown = ratePrompt ? ratePrompt() : std::nullopt;
    if (!shown) {
        Log::Warning("GameOverPopup: no SDK manager, so no rating prompt");
        return false;
    }
    return *shown;
}

void GameOverPopup::OnShowing(const std::optional<PopupData>& inData) {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        const int gameCount = gm->IncreaseGameCount();
        Log::Info("GameOverPopup: gameCount " + std::to_string(gameCount));
        // Games 3, 6 and 9 ask for a rating; game 4 does not reach AskForRating and goes on to the
        // advert. The lower bound keeps out a count of 0, which also divides by 3. A prompt that
        // was shown replaces the advert.
        const bool prompted = gameCount >= 3 && gameCount % 3 == 0 && AskForRating();
        if (!prompted) gm->TryToShowInterstialAd("game_over", false, nullptr);
        if (auto* analytics = Quillon::Common::AnalyticsManager::Instance()) {
            analytics->LogLevelComplete(static_cast<int>(gm->GetGameMode()));
        }
    }
    const int score = IntAt(inData, 0);
    const int best = IntAt(inData, 1);
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (bestScoreText) bestScoreText->SetText(std::to_string(best));
    // Equality works because the best score passed in is expected to include this game already. A
    // score of 0 against a best of 0 shows no badge.
    if (newBest) newBest->SetActive(score > 0 && score == best);
    ShowKind();
    ShowLesson();
    // Watching again shrinks the card to nothing, so each opening starts from full size.
    SetCardScale(1);
    Popup::OnShowing(inData);
}

void GameOverPopup::Start() {
    if (review) lessonToken_ = review->LessonReady.Subscribe([this] { ShowLesson(); });
}

void GameOverPopup::OnDestroy() {
    if (review) review->LessonReady.Unsubscribe(lessonToken_);
}

void GameOverPopup::ShowKind() {
    const GameManager* gm = GameManager::Instance();
    const FinishedGame* game = gm ? &gm->LastFinishedGame() : nullptr;
    if (assisted) assisted->SetActive(game && game->assisted);
    const bool daily = game && game->daily;
    if (dailyPanel) dailyPanel->SetActive(daily);
    if (copyResult) copyResult->SetActive(daily);
    if (watchAgain) watchAgain->transform().SetAnchoredPosition(daily ? watchAgainBeside : watchAgainAlone);
    // From here on both game and gm are set, since daily is true only with them. For other games
    // the daily texts keep their old words behind the hidden panel.
    if (!daily) return;
    auto* localization = Quillon::Common::LocalizationManager::Instance();
    auto text = [localization](const std::string& key, const std::vector<std::string>& values) {
        return localization ? localization->GetLocalizedText(key, values) : key;
    };
    const std::string date = rules::DateText(game->date);
    if (dailyTitle) dailyTitle->SetText(text("Daily Challenge {0}", {date}));
    const int streak = gm->Daily().Streak(DailyChallenge::Today());
    if (dailyInfo) {
        dailyInfo->SetText(game->practice ? text("Practice: the day's first game counts", {})
                                          : text("Day streak: {0}", {std::to_string(streak)}));
    }
}

void GameOverPopup::ShowLesson() {
    // No review, a search still running and a search that found nothing all keep the hint hidden.
    const bool found = review && review->Lesson() && review->Lesson()->found;
    if (lookBackHint) lookBackHint->SetActive(found);
}

void GameOverPopup::SetCardScale(float scale) { transform().SetLocalScale({scale, scale, 1}); }

void GameOverPopup::OnEventWatchAgain() {
    GameManager* gm = GameManager::Instance();
    if (!IsShowing() || !replay || !gm || replay->Playing()) return;
    // The card is scaled to nothing rather than hidden, so the popup stays open during the
    // playback and the callback has only the scale to restore.
    SetCardScale(0);
    // The callback holds a Ref and tests it, because the popup may be destroyed before the
    // playback ends.
    replay->Play(gm->LastFinishedGame().log, [self = platform::Ref<GameOverPopup>(this)] {
        if (self) self->SetCardScale(1);
    });
}

void GameOverPopup::OnEventCopyResult() {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->LastFinishedGame().daily) return;
    const bool copied = platform::Clipboard::Current().SetText(gm->Daily().ShareText(gm->LastFinishedGame().date));
    if (NotifyPanel* notice = NotifyPanel::Exists() ? NotifyPanel::Instance() : nullptr) {
        auto* localization = Quillon::Common::LocalizationManager::Instance();
        const std::string key = copied ? "Copied to the clipboard" : "The result could not be copied";
        notice->Show(localization ? localization->GetLocalizedText(key) : key);
    }
}

void GameOverPopup::OnEventHome() {
    if (!IsShowing()) return;  // a second press as the popup fades
    Hide(false);
    if (auto* screens = Quillon::Common::ScreenManager::Instance()) screens->Show("menu");
    if (showNewAchievement) showNewAchievement();
}

void GameOverPopup::OnEventReplay() {
    if (!IsShowing()) return;
    Hide(false);
    if (GameManager* gm = GameManager::Instance()) {
        gm->ClearData();
        gm->PlayGame();
    }
}

void GameOverPopup::OnEventRate() {
    if (rateAppInStore) {
        rateAppInStore();
    } else {
        Log::Warning("GameOverPopup: no SDK manager, so no store page");
    }
}
