/*
 * Keeps the toggles and the game manager in step, in both directions. Refresh() carries the
 * manager's mode to a toggle when the popup opens, and OnModeValueChanged() carries the toggles'
 * state back.
 */
#include "game/menus/SelectModePopup.h"

#include "game/flow/GameManager.h"

void SelectModePopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    Refresh();
}

void SelectModePopup::Refresh() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Checked before the mode, because the daily challenge is a separate flag and not a GameMode
    // value.
    if (gm->IsDaily()) {
        if (dailyToggle) dailyToggle->SetIsOn(true);
        return;
    }
    switch (gm->GetGameMode()) {
        case GameMode::CLASSIC:
            if (classicModeToggle) classicModeToggle->SetIsOn(true);
            break;
        case GameMode::TIMED:
            if (timedModeToggle) timedModeToggle->SetIsOn(true);
            break;
        case GameMode::BOMB:
            if (bombModeToggle) bombModeToggle->SetIsOn(true);
            break;
    }
}

void SelectModePopup::OnModeValueChanged(bool /*value*/) {
    GameManager* gm = GameManager::Instance();
    // The toggles are read directly, so the result is the same whichever of them raised the call.
    if (dailyToggle && dailyToggle->isOn()) {
        if (gm) gm->SetDailyChallenge();
        return;
    }
    // Classic also stands when no toggle is on.
    GameMode mode = GameMode::CLASSIC;
    if (classicModeToggle && classicModeToggle->isOn())
        mode = GameMode::CLASSIC;
    else if (timedModeToggle && timedModeToggle->isOn())
        mode = GameMode::TIMED;
    else if (bombModeToggle && bombModeToggle->isOn())
        mode = GameMode::BOMB;
    if (gm) gm->SetGameMode(mode);
}
