/*
 * Decides whether a stuck game waits for a booster, and keeps the marks and the message in step
 * with that. Offer works out which boosters help and falls back to Withdraw when none does; both
 * end in ShowMarks, while the panel follows offering_ in LateUpdate. Decline withdraws the offer
 * and then triggers the game over.
 */
#include "game/modes/NoRoomPrompt.h"

#include "game/board/PieceManager.h"
#include "game/modes/BoosterManager.h"
#include "platform/services/Log.h"

namespace {
BoosterManager* Boosters() {
    return BoosterManager::Exists() ? BoosterManager::Instance() : nullptr;
}
}  // namespace

bool NoRoomPrompt::Helps(int boosterIndex) const {
    return offering_ && boosterIndex >= 0 && boosterIndex < static_cast<int>(helps_.size()) &&
           helps_[static_cast<size_t>(boosterIndex)];
}

bool NoRoomPrompt::Offer(const rules::Game& game) {
    help_ = rules::BoostersThatHelp(game);
    const BoosterManager* boosters = Boosters();
    bool any = false;
    for (size_t i = 0; i < helps_.size(); ++i) {
        const int needed = help_.uses[i];
        // One use may not be enough: a booster that needs 2 uses with 1 available is not marked.
        // Without a booster manager none is, and the offer fails.
        helps_[i] =
            boosters && needed > 0 && boosters->UsesAvailable(static_cast<int>(i)) >= needed;
        any = any || helps_[i];
    }
    if (!any) {
        Withdraw();
        return false;
    }
    // Offer may run again while the prompt is up; only the change to offering is logged.
    if (!offering_) platform::Log::Info("No room: a booster can make some");
    offering_ = true;
    ShowMarks();
    return true;
}

void NoRoomPrompt::Withdraw() {
    offering_ = false;
    helps_ = {};
    help_ = {};
    ShowMarks();
}

void NoRoomPrompt::Decline() {
    // Without an offer a press must not end a game that is still going.
    if (!offering_) return;
    Withdraw();
    if (PieceManager::Exists()) PieceManager::Instance()->TriggerGameOver();
}

void NoRoomPrompt::ShowMarks() {
    for (size_t i = 0; i < helpMarks.size(); ++i) {
        if (platform::GameObject* mark = helpMarks[i].get();
            mark && mark->activeSelf() != helps_[i]) {
            mark->SetActive(helps_[i]);
        }
    }
}

void NoRoomPrompt::LateUpdate() {
    // An armed booster shows its own line on what to tap, in the same place.
    const BoosterManager* boosters = Boosters();
    const bool armed = boosters && boosters->GetBoosterType() != BoosterType::NONE;
    const bool shown = offering_ && !armed;
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}
