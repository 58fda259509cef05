/*
 * Counts a bomb down and runs what follows at zero. Setup arms it and UpdateStepBomb lowers the
 * count; at zero GoOff destroys the block, locks input and schedules the game over, whose callback
 * returns through DestroyBomb. Removal ends in RemoveBomb, which detaches the bomb from its cell
 * and reports it.
 */
#include "game/modes/BombItem.h"

#include <string>

#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"

using Quillon::Common::Timer;

namespace {
GameManager* Game() {
    return GameManager::Exists() ? GameManager::Instance() : nullptr;
}
PlayManager* Play() {
    return PlayManager::Exists() ? PlayManager::Instance() : nullptr;
}
}  // namespace

bool BombItem::IsWarning() const {
    return eff_warning && eff_warning->gameObject().activeSelf();
}

void BombItem::Setup(BlockBoard* cell, int steps, BombDetail detail) {
    blockBoard = cell;
    step = steps;
    bombDetail = detail;
    destroy = false;
    if (bugStandObj) bugStandObj->SetActive(step > 0);
    if (eff_warning) eff_warning->gameObject().SetActive(false);
    stepWarning = kWarningSteps;
    if (stepText) {
        stepText->SetText(std::to_string(step));
        stepText->SetColor(stepColor);
    }
}

void BombItem::UpdateStepBomb(int value) {
    step -= value;
    // The IsWarning test lets the effect start once rather than on every later step.
    if (eff_warning && stepWarning >= step && !IsWarning()) {
        eff_warning->gameObject().SetActive(true);
        eff_warning->Play();
        if (stepText) stepText->SetColor(stepWarningColor);
    }
    if (step <= 0) GoOff();
    if (stepText) stepText->SetText(std::to_string(step));
}

void BombItem::GoOff() {
    PlayManager* play = Play();
    if (play && blockBoard) play->DestroyOneBlock(blockBoard.get());
    if (bugStandObj) bugStandObj->SetActive(false);
    if (GameManager* gm = Game()) gm->EnableButtons(false);
    // The end has begun: no piece is taken up and no sweep starts a second end.
    if (play) play->SetCanClickPiece(false);
    if (PieceManager* dealer = PieceManager::Exists() ? PieceManager::Instance() : nullptr) dealer->BeginEndSequence();
    Timer::Schedule(*this, kGameOverDelay, [this] {
        if (GameManager* gm = Game()) gm->GameOverProccess();
        DestroyBomb(false);
    });
}

void BombItem::DestroyBomb(bool destroyedByLine) {
    destroy = destroyedByLine;
    // A bomb with steps left goes at once and its pending timers are cancelled; one that has run
    // out stays for kRemoveDelay first.
    if (step > 0) {
        Timer::StopSchedule(*this);
        RemoveBomb();
        return;
    }
    Timer::Schedule(*this, kRemoveDelay, [this] { RemoveBomb(); });
}

void BombItem::RemoveBomb() {
    // An inactive object has already been removed, so a second call does nothing.
    if (!gameObject().activeSelf()) return;
    // The cell is cleared only if it still holds this bomb, so another one set there since is
    // kept.
    if (BlockBoard* cell = blockBoard.get(); cell && cell->GetBombItem() == this)
        cell->SetBombItem(nullptr);
    // The callback is copied and cleared before it runs, so it fires at most once and may itself
    // set onRemoved again.
    const std::function<void(BombItem&)> removed = onRemoved;
    onRemoved = nullptr;
    gameObject().SetActive(false);
    if (removed) removed(*this);
}
