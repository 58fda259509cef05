#pragma once
#include "common/framework/ComponentBase.h"
#include "game/flow/GameContext.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

class BlockBoard;
class BoardContainer;
namespace rules {
class Game;
}
class Piece;

// Plays the board from the keyboard: 1–3 or Tab pick a tray piece, the arrows move it over the
// board (from the first place it fits), Enter or Space drops it, Escape puts it back. H, R and D
// arm the hammer, the rotation and the removal, the arrows (or 1–3) choose the cell or piece and
// Enter applies it; U takes the last step back. The held piece is the dragged piece of a finger,
// so a drop ends in the same placement, preview, highlight, sounds and effects.
//
// It reads its keys at the start of each frame, before any Update, and takes the ones it uses
// while the board is live (a game on the play screen, no popup), so the back key and the focus
// ring see only the rest.
class KeyboardPlay : public Quillon::Common::ComponentBase, public UsesGameContext {
  public:
    enum class Mode { Idle, Holding, TargetCell, TargetPiece };

    // Marks the cell or the tray piece a booster is aimed at.
    platform::Ref<platform::SpriteRenderer> cursor;

    Mode mode() const { return mode_; }
    int slot() const { return slot_; }
    int row() const { return row_; }
    int col() const { return col_; }
    // A game on the play screen takes the board's keys (no popup, no end sequence).
    bool BoardLive() const;
    // The board has Tab, the arrows and Enter too: not while the game offers boosters for want
    // of room with nothing picked or armed, when they move the focus ring to the offer's answer.
    bool TakesNavigation() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void OnFrameStart();
    void HandleKeys();
    void HandleBoosterKeys();
    void Pick(int slot);
    void PickNext();
    void Hold(Piece& piece, int row, int col);
    void MoveBy(int dRow, int dCol);
    void Drop();
    void PutBack();
    void ArmBooster(int booster);
    void ChooseSlot(int slot);
    void Apply();
    void Cancel();
    void ShowCursor();
    Piece* Held() const;
    Piece* PieceIn(int slot) const;
    BoardContainer* Board() const;
    const rules::Game* Rules() const;
    void PlaySound(const char* id) const;

    platform::EventToken frameToken_ = 0;
    Mode mode_ = Mode::Idle;
    int slot_ = -1;
    int row_ = 0;
    int col_ = 0;
};
