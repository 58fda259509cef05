#pragma once
#include <array>
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Piece;

// Deals pieces into the three tray slots, refills them, and after every change of the board tests
// where each dealt piece fits, shows the one-placement hint and detects the end of the game.
class PieceManager : public Quillon::Common::SingletonComponent<PieceManager> {
public:
    std::vector<platform::Ref<platform::GameObject>> pointsPlaceBlock;  // slots 0..2
    platform::Ref<platform::GameObject> pointsPlaceNextBlock;
    std::array<platform::Ref<Piece>, 3> piecesInGame;
    int totalPieceOnBoard = 3;
    int countPieceOnBoard = 0;
    float scaleDefault = 24;
    std::vector<platform::Prefab> piecesContainer;

    const std::array<platform::Ref<Piece>, 3>& GetPiecesInGame() const { return piecesInGame; }
    // The template number of each slot, -1 for an empty one.
    std::array<int, 3> TrayIds() const;

    void Start() override;
    void OnDestroy() override;
    void SetupPlayGame();
    void ReturnHome();
    void CreateNewPieces(bool random, std::array<int, 3> piecesID);
    Piece* RegisterPiece(const platform::Prefab& pieceTemplate, platform::GameObject* slot, bool clone);
    void PlacePieceSuccess(Piece* piece, bool destroy);
    void RotatePiece(Piece* piece);
    void RemovePiece(Piece* piece);
    void DestroyPiecesInGame();
    void Undo(std::array<int, 3> pieces);
    void CheckPieceCanPlaceBoard();
    void CheckOnlyOnePlacement();
    void CheckGameOver();
    void TriggerGameOver();
    bool IsGameOverRunning() const { return gameOverRunning_; }
    // A rescue ends the end sequence, so a later loss can start one again.
    void EndGameOverSequence() { gameOverRunning_ = false; }

private:
    platform::Routine FitTest();
    Piece* CreatePieceWithClone(int templateNumber, platform::GameObject* slot);
    void SetSavedTray(int slot, int id);
    platform::EventToken setupToken_ = 0;
    platform::EventToken homeToken_ = 0;
    bool gameOverRunning_ = false;
};
