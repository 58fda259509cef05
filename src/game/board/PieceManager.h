#pragma once
#include <array>
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/SingletonComponent.h"
#include "game/rules/Outcome.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace rules {
class Game;
}

class NoRoomPrompt;
class Piece;

// Shows the rules' tray in the three slots below the board: deals, refills with their glides,
// turns and removals; after every change of the board tests where each dealt piece fits, shows
// the one-placement hint and detects the end of the game.
class PieceManager : public Quillon::Common::SingletonComponent<PieceManager>, public UsesGameContext {
public:
    std::vector<platform::Ref<platform::GameObject>> pointsPlaceBlock;  // slots 0..2
    platform::Ref<platform::GameObject> pointsPlaceNextBlock;
    std::array<platform::Ref<Piece>, 3> piecesInGame;
    int totalPieceOnBoard = 3;
    int countPieceOnBoard = 0;
    float scaleDefault = 24;
    std::vector<platform::Prefab> piecesContainer;
    // Asked before the end starts whether a booster could make room (scene data; may be none).
    platform::Ref<NoRoomPrompt> noRoomPrompt;

    const std::array<platform::Ref<Piece>, 3>& GetPiecesInGame() const { return piecesInGame; }
    // The template number of each slot, -1 for an empty one.
    std::array<int, 3> TrayIds() const;

    void Start() override;
    void OnDestroy() override;
    void SetupPlayGame();
    void ReturnHome();
    // Pieces for every slot of the rules' tray, in their turns; the slots' old pieces go.
    void CreateNewPieces();
    Piece* RegisterPiece(const platform::Prefab& pieceTemplate, platform::GameObject* slot, int rotation);
    // A piece has been placed or removed: its slot empties and the tray follows the rules'
    // refill, with the glides of a refill.
    void PlacePieceSuccess(Piece* piece, const rules::Outcome& outcome);
    void RotatePiece(Piece* piece);
    void RemovePiece(Piece* piece, const rules::Outcome& outcome);
    void DestroyPiecesInGame();
    void Undo();
    void CheckPieceCanPlaceBoard();
    void CheckOnlyOnePlacement();
    void CheckGameOver();
    void TriggerGameOver();
    bool IsGameOverRunning() const { return gameOverRunning_; }
    // A fit test of the tray is under way (it greys pieces and decides the end when done).
    bool FitTestRunning() const { return fitTests_ > 0; }
    // Another path (a bomb) has started the end: the sweep does not start a second one.
    void BeginEndSequence() { gameOverRunning_ = true; }
    // A rescue ends the end sequence, so a later loss can start one again.
    void EndGameOverSequence() { gameOverRunning_ = false; }

private:
    const rules::Game* Rules() const;
    platform::Routine FitTest();
    Piece* CreatePiece(const rules::Slot& slot, platform::GameObject* parent);
    platform::EventToken setupToken_ = 0;
    platform::EventToken homeToken_ = 0;
    bool gameOverRunning_ = false;
    int fitTests_ = 0;
};
