/*
 * Sets up one tutorial step: the flagged cells become a bit mask that goes to the rules as an
 * action, and the hand starts its glide if both its ends are wired.
 */
#include "game/flow/TutorialBoardData.h"

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

void TutorialBoardData::Setup() {
    BoardContainer* board = boardTutorial.get();
    PlayManager* play = PlayManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!board || !play || !gm) return;
    const auto& cells = board->GetAllBlocks();
    rules::Bits layout = 0;
    // Stops at the shorter of the two lists, so surplus flags are ignored and cells without a flag
    // stay empty.
    for (size_t i = 0; i < tutorialData.size() && i < cells.size(); ++i) {
        if (tutorialData[i] && cells[i]) layout |= rules::CellBit(cells[i]->blockIndex);
    }
    gm->Execute(rules::LayOut{layout, piecesID});
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        if (beginHand && targetHand) {
            tutorial->MoveHand(beginHand->transform().position(), targetHand->transform().position());
        }
    }
    play->ShowRules();
}
