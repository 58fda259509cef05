/*
 * Joins the play manager's modes at start and leaves them at destruction, where Exists() covers a
 * teardown in which the manager has already gone.
 */
#include "game/flow/EmptyMode.h"

#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"

void EmptyMode::Start() {
    if (PlayManager* play = PlayManager::Instance()) play->AddGameMode(this);
}

void EmptyMode::OnDestroy() {
    if (PlayManager::Exists()) PlayManager::Instance()->RemoveGameMode(this);
}

void EmptyMode::CheatCommand() {
    if (PieceManager* dealer = PieceManager::Instance()) dealer->TriggerGameOver();
}

void EmptyMode::VisibleObjs(bool visible) {
    for (auto& obj : objsUsedInMode) {
        if (obj) obj->SetActive(visible);
    }
}
