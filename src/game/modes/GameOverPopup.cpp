#include "game/modes/GameOverPopup.h"

#include <any>
#include <string>

#include "common/framework/ScreenManager.h"
#include "common/services/AnalyticsManager.h"
#include "game/flow/GameManager.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::PopupData;

namespace {
int IntAt(const std::optional<PopupData>& data, size_t i) {
    if (!data || data->size() <= i) return 0;
    if (const int* value = std::any_cast<int>(&(*data)[i])) return *value;
    return 0;
}
}  // namespace

bool GameOverPopup::AskForRating() {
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
    if (newBest) newBest->SetActive(score > 0 && score == best);
    Popup::OnShowing(inData);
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
