#pragma once
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/SingletonComponent.h"
#include "game/flow/IGameMode.h"
#include "game/rules/Outcome.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class BlockBoard;
class BoardContainer;
class EffectObj;
class GameManager;
class Piece;
namespace platform {
class Collider2D;
}
namespace rules {
class Game;
}

// Runs the board during a game: touches that pick up, drag and drop pieces; the presentation of
// what the rules did (placed blocks, cleared lines and single cells with their score, effects and
// sounds); the resume of a saved board; undo; and the registered game modes.
//
// The rules hold the board. The occupancy grid (GetGrid) reads it; the cells' pictures follow it,
// with a short delay while a clear or a fall is shown. In debug builds every frame ends with a
// check that the shown cells equal the rules' board whenever nothing is being shown.
class PlayManager : public Quillon::Common::SingletonComponent<PlayManager>, public UsesGameContext {
public:
    static constexpr const char* kTouchLiftSetting = "play.touch_lift";
    static constexpr const char* kMouseLiftSetting = "play.mouse_lift";
    // How far (world units) the pointer must move from where it took a piece for a release to
    // drop it; a click without such a drag puts the piece back.
    static constexpr float kDragThreshold = 0.3f;

    platform::Ref<BoardContainer> currentBoard;
    int lengthX = 10;
    int lengthY = 10;
    std::vector<IGameMode*> gameModes;

    BoardContainer* GetCurrentBoard() const { return currentBoard.get(); }
    // The cell at row x, column y when the rules hold a block there, else none.
    BlockBoard* GetGrid(int x, int y) const;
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
    // The player has paused the running game (the settings are open): the timed bar and the
    // countdowns wait. A new game or leaving one ends the pause.
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    // How far above the pointer a held piece floats, in world units: a finger's lift, so that
    // the finger does not hide the piece; none under a mouse. Both are settings.
    static float LiftFor(platform::PointerType pointer);
    static void RegisterSettings();

    void AddGameMode(IGameMode* gameMode);
    void RemoveGameMode(IGameMode* gameMode);
    void SetupPlayGame();
    void ReturnHome();
    platform::Routine ResumeGame();

    // Shows a placement the rules made: its blocks at once, its clear 0.02 s later.
    void PresentPlacement(const rules::Outcome& outcome, Piece& piece);
    // The clearing pass 0.02 s later: the cleared cells' effects, the points with their praise,
    // the mode's hooks, the fit test. `secondChance` clears without points.
    void DestroyBlock(const rules::Outcome& outcome, bool secondChance, bool updateAction);
    // Shows one cell taken (the hammer, a bomb): its effect and its point.
    void DestroyOneBlock(BlockBoard* blockDestroy);
    void DestroyBlocksFall(const rules::Outcome& fall);
    void DestroyBlockSecondChance();
    bool CanUndo() const;
    void Undo();
    void ClearData();
    // Shows the rules' board, tray and the mode's objects afresh (undo, a tutorial step, a state
    // loaded by a test or a script).
    void ShowRules();
    // Holding a piece, whatever moves it (the pointer here; any other control may call these).
    // Takes `piece` when it can be taken, at world point `at`, lifted as for `pointer`.
    void PickUp(Piece* piece, platform::PointerType pointer, platform::Vector3 at);
    // The held piece follows to `at`; once past kDragThreshold from where it was taken, a release
    // drops it.
    void MoveHeld(platform::Vector3 at);
    // Lets go of the held piece: dropped where it is after a drag, else back to its slot.
    void ReleaseHeld();
    // A clear, a fall or a blast is still being shown: the pictures lag the rules for now.
    bool Presenting() const { return presenting_ > 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void PlaySound(const char* id) const;
    GameManager* Game() const;
    const rules::Game* Rules() const;
    bool TutorialDue() const;
    // A touch that goes down on a cell or a piece while a booster is armed is meant for the
    // booster: true when it was spent on it. Any other touch area disarms it and goes on.
    bool ApplyArmedBooster(platform::Collider2D& hit) const;
    void RunClearing(const rules::Outcome& outcome, bool secondChance, bool updateAction);
    void ShowScore(int count);
    void HandleTouch();
    void CheckShownBoard();

    bool isDragging_ = false;
    platform::Ref<Piece> selectedPiece_;
    IGameMode* currentGameMode_ = nullptr;
    int totalBlocksDestroy_ = 0;
    platform::Vector3 lastPiecePosition_;
    bool canClickPiece_ = true;
    bool isPlayingGame_ = false;
    bool paused_ = false;
    bool touchOnUi_ = false;
    platform::Vector3 pickedAt_;  // the pointer's world position when the held piece was taken
    bool dragged_ = false;        // it has moved past the drag threshold since
    bool boardLive_ = false;  // the board shows the running game (not a finished one under a popup)
    int presenting_ = 0;
    platform::EventToken setupToken_ = 0;
    platform::EventToken homeToken_ = 0;
};
