#pragma once
#include <functional>
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class BoardReplay;
class GameReview;

// "game_over": counts the finished game, asks for a rating every third game, shows the score and
// the best score, and offers home or a replay. Opened with [score, best score] as ints.
//
// It also tells what kind of game it was (assisted by the best-move hint; the daily challenge,
// counted or practice, with the streak), offers to watch the game again on the board and, for the
// daily challenge, to copy the day's result; once the look back has a lesson it says so.
//
// The rating prompt and the store page belong to the publisher SDK manager, the new-achievement
// popup to the achievements; the scene connects them through the hooks below. An unset hook, or
// a rating hook that finds no SDK manager, counts as "no prompt shown" (logged as a warning).
class GameOverPopup : public Quillon::Common::Popup {
  public:
    // ShowRatePopupIfNotRated() of the SDK manager: whether a prompt was shown, or nothing when
    // there is no SDK manager.
    using RatePrompt = std::function<std::optional<bool>()>;
    static void SetRatePrompt(RatePrompt prompt) { ratePrompt = std::move(prompt); }
    // RateAppInStore() of the SDK manager.
    static void SetRateAppInStore(std::function<void()> open) { rateAppInStore = std::move(open); }
    // ShowNewAchievementIfAny() of the achievements.
    static void SetShowNewAchievementIfAny(std::function<void()> show) {
        showNewAchievement = std::move(show);
    }

    platform::Ref<platform::UI::Text> scoreText;
    platform::Ref<platform::UI::Text> bestScoreText;
    // Shown when this game set the best score.
    platform::Ref<platform::GameObject> newBest;
    // Shown when the game was assisted.
    platform::Ref<platform::GameObject> assisted;
    // The daily challenge's lines: shown for a daily game only.
    platform::Ref<platform::GameObject> dailyPanel;
    platform::Ref<platform::UI::Text> dailyTitle;
    platform::Ref<platform::UI::Text> dailyInfo;
    platform::Ref<platform::GameObject> copyResult;  // the daily game's button
    // "Watch again": beside the copy button for a daily game, alone in the middle otherwise.
    platform::Ref<platform::GameObject> watchAgain;
    platform::Vector2 watchAgainBeside;
    platform::Vector2 watchAgainAlone;
    // "Hold outside the card…": shown once the game's lesson has been found.
    platform::Ref<platform::GameObject> lookBackHint;
    platform::Ref<GameReview> review;
    platform::Ref<BoardReplay> replay;

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void OnEventHome();
    void OnEventReplay();
    void OnEventRate();
    // Plays the game back on the board, the card out of the way until it ends or is skipped.
    void OnEventWatchAgain();
    // The day's result to the clipboard, with a notice.
    void OnEventCopyResult();

    void Start() override;
    void OnDestroy() override;

  private:
    void ShowKind();
    void ShowLesson();
    void SetCardScale(float scale);

    static bool AskForRating();

    static inline RatePrompt ratePrompt;
    static inline std::function<void()> rateAppInStore;
    static inline std::function<void()> showNewAchievement;
    platform::EventToken lessonToken_ = 0;
};
