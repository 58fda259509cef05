#pragma once
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class BlockBoard;
class BoardContainer;
class Piece;

// Runs the board during a game: the occupancy grid, touches that pick up, drag and drop pieces,
// clearing of lines and single cells with their score, the resume of a saved board, undo, and the
// registered game modes.
class PlayManager : public Quillon::Common::SingletonComponent<PlayManager> {
public:
    platform::Ref<BoardContainer> currentBoard;
    std::vector<platform::Ref<BlockBoard>> blocksDestroy;
    int lengthX = 10;
    int lengthY = 10;
    std::vector<IGameMode*> gameModes;

    BoardContainer* GetCurrentBoard() const { return currentBoard.get(); }
    BlockBoard* GetGrid(int x, int y) const;
    void SetGrid(int x, int y, BlockBoard* cell);
    bool IsDragging() const { return isDragging_; }
    void SetIsDragging(bool dragging) { isDragging_ = dragging; }
    Piece* SelectedPiece() const { return selectedPiece_.get(); }
    IGameMode* CurrentGameMode() const { return currentGameMode_; }
    int TotalBlocksDestroy() const { return totalBlocksDestroy_; }
    int TotalLineDestroy() const;
    platform::Vector3 LastPiecePosition() const { return lastPiecePosition_; }
    void SetLastPiecePosition(platform::Vector3 p) { lastPiecePosition_ = p; }
    bool CanClickPiece() const { return canClickPiece_; }
    void SetCanClickPiece(bool can) { canClickPiece_ = can; }
    bool IsPlayingGame() const { return isPlayingGame_; }
    void SetIsPlayingGame(bool playing) { isPlayingGame_ = playing; }

    void AddGameMode(IGameMode* gameMode);
    void RemoveGameMode(IGameMode* gameMode);
    void SetupPlayGame();
    void ReturnHome();
    platform::Routine ResumeGame();
    void DestroyBlock(const std::vector<platform::Ref<BlockBoard>>& blocksDestroy, bool secondChance,
                      bool updateAction);
    void DestroyOneBlock(BlockBoard* blockDestroy);
    void DestroyBlocksFall();
    void DestroyBlockSecondChance();
    void SaveNewStepWhenUseBooster();
    bool CanUndo() const;
    void Undo();
    void ClearData();

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RunClearing(const std::vector<platform::Ref<BlockBoard>>& cells, bool secondChance,
                     bool updateAction);
    void ShowScore(int count);
    void PickUp(Piece* piece);
    void HandleTouch();

    std::vector<platform::Ref<BlockBoard>> grid_;
    bool isDragging_ = false;
    platform::Ref<Piece> selectedPiece_;
    IGameMode* currentGameMode_ = nullptr;
    int totalBlocksDestroy_ = 0;
    platform::Vector3 lastPiecePosition_;
    bool canClickPiece_ = true;
    bool isPlayingGame_ = false;
    bool touchOnUi_ = false;
    platform::EventToken setupToken_ = 0;
    platform::EventToken homeToken_ = 0;
};
