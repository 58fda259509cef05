#include "game/flow/TutorialBoardData.h"

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/TutorialManager.h"

void TutorialBoardData::Setup() {
    BoardContainer* board = boardTutorial.get();
    PlayManager* play = PlayManager::Instance();
    if (!board || !play) return;
    const auto& cells = board->GetAllBlocks();
    for (auto& cell : cells) {
        if (!cell) continue;
        cell->ShowBlock(false);
        play->SetGrid(cell->x, cell->y, nullptr);
    }
    for (size_t i = 0; i < tutorialData.size() && i < cells.size(); ++i) {
        BlockBoard* cell = cells[i].get();
        if (!cell) continue;
        cell->ShowBlock(tutorialData[i]);
        if (tutorialData[i]) cell->ShowPlaceBlock(true);
        // Free cells enter the grid too: the line tests look at the cells' occupancy.
        play->SetGrid(cell->x, cell->y, cell);
    }
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        if (beginHand && targetHand) {
            tutorial->MoveHand(beginHand->transform().position(), targetHand->transform().position());
        }
    }
    if (PieceManager* dealer = PieceManager::Instance()) {
        dealer->DestroyPiecesInGame();
        dealer->CreateNewPieces(false, piecesID);
    }
}
