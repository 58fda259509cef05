#pragma once
// A piece of the tray held over the board, the finger wobbling between two cells, as in a drag:
// the preview is rebuilt every frame. Shared by the headless and the windowed frame benchmarks.
#include "BenchGame.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"

namespace bench {

class BenchDrag {
  public:
    // On a filled board the held square completes three rows and the finger wobbles within the
    // cell; on the empty one it swings between two cells.
    BenchDrag(BenchGame& game, bool filled) : game_(game), filled_(filled) {
        std::vector<std::pair<int, int>> cells;
        if (filled) {
            // Rows 0-2 full but for columns 3-5, rows 3-4 half full: the square fills three rows.
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 10; ++col) {
                    const bool gap = row < 3 ? (col >= 3 && col <= 5) : (col % 2 == 0);
                    if (!gap) cells.push_back({row, col});
                }
            }
        }
        game.Set(cells, {10, 7, 15});  // square3, line5, corner5
        piece_ = game.scene().pieceManager->GetPiecesInGame()[0].get();
        BoardContainer& board = *game.scene().board;
        // The square's anchor is its top left block: on (2, 3) it covers rows 0-2, columns 3-5.
        a_ = FingerFor(*board.GetBlockByXY(2, 3));
        b_ = FingerFor(*board.GetBlockByXY(filled ? 2 : 6, filled ? 3 : 4));
    }

    // Picks the piece up and lets it grow to board size; false when it was not picked up.
    bool PickUp() {
        platform::Input::QueuePointerDown(ToScreen(piece_->transform().position()));
        game_.Frames(1);
        platform::Input::QueuePointerMove(a_);
        game_.Frames(15);
        return game_.scene().playManager->SelectedPiece() != nullptr;
    }
    // Queues the next finger position (a finger never holds perfectly still).
    void Wobble() {
        const platform::Vector2 target = toA_ ? a_ : b_ + platform::Vector2{filled_ ? 1.f : 0.f, 0};
        toA_ = !toA_;
        platform::Input::QueuePointerMove(target);
    }
    Piece& piece() { return *piece_; }

  private:
    static platform::Vector2 ToScreen(platform::Vector3 world) {
        return platform::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // Where the finger goes so that the held piece's anchor block lies on the cell.
    platform::Vector2 FingerFor(BlockBoard& cell) {
        return ToScreen(cell.transform().position() + piece_->nearestBlockOffset -
                        platform::Vector3{0, 3, 0});
    }

    BenchGame& game_;
    bool filled_;
    Piece* piece_ = nullptr;
    platform::Vector2 a_, b_;
    bool toA_ = false;
};

}  // namespace bench
