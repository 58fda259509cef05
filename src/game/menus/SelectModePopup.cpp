#include "game/menus/SelectModePopup.h"

#include "game/flow/GameManager.h"

void SelectModePopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    Refresh();
}

void SelectModePopup::Refresh() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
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
    GameMode mode = GameMode::CLASSIC;
    if (classicModeToggle && classicModeToggle->isOn())
        mode = GameMode::CLASSIC;
    else if (timedModeToggle && timedModeToggle->isOn())
        mode = GameMode::TIMED;
    else if (bombModeToggle && bombModeToggle->isOn())
        mode = GameMode::BOMB;
    if (GameManager* gm = GameManager::Instance()) gm->SetGameMode(mode);
}
