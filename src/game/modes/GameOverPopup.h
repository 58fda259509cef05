#pragma once
#include <functional>
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// "game_over": counts the finished game, asks for a rating every third game, shows the score and
// the best score, and offers home or a replay. Opened with [score, best score] as ints.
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

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void OnEventHome();
    void OnEventReplay();
    void OnEventRate();

  private:
    static bool AskForRating();

    static inline RatePrompt ratePrompt;
    static inline std::function<void()> rateAppInStore;
    static inline std::function<void()> showNewAchievement;
};
