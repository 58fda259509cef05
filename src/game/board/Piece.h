#pragma once
#include <array>
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/ComponentBase.h"
#include "game/board/PieceShape.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

class GameManager;
namespace rules {
class Game;
}

class BlockBoard;
class BlockObj;

// A piece of unit blocks that the player drags from the tray onto the board: the picture of the
// rules' tray slot `PieceIndex`. While held it previews where it would land: the cell under its
// anchor block (its first block) decides, and the piece lands whole there or not at all.
//
// Axes, as the board's: a cell's `x` is its row (0 the floor) and `y` its column (0 the left), so
// FullBlockY tests the row through a cell and FullBlockX its column.
class Piece : public Quillon::Common::ComponentBase, public UsesGameContext {
public:
    using CellList = std::vector<platform::Ref<BlockBoard>>;

    int pieceID = 0;
    std::array<PieceShape, 5> pieceShapes;
    std::vector<platform::Ref<BlockObj>> blockObjs;  // the anchor block first
    CellList blocksOnBoard;                           // the previewed cells, in block order
    CellList blocksOnBoardHightLight;
    platform::Vector3 nearestBlockOffset;  // from the anchor block to the origin, board scale
    float originScale = 1;
    bool isUpdate = false;
    platform::Ref<platform::Collider2D> collider2D;
    std::array<CellList, 3> placementCheckBlocks;
    bool CanSelect = false;
    int PieceIndex = 0;
    // The template's own colour; the board's normal picture when none is authored.
    platform::SpritePtr normalBlockImage;
    // How far above the pointer it floats while held (the play controller sets it on pick-up).
    float selectLift = 3;

    bool CanPlacePiece() const { return canPlacePiece_; }
    int Score() const;
    const std::vector<platform::Ref<BlockObj>>& GetBlockObjs() const { return blockObjs; }
    int GetPieceID() const { return pieceID; }
    // The cell under the anchor block in the current preview (row, column); valid while
    // CanPlacePiece.
    int AnchorRow() const { return anchorRow_; }
    int AnchorCol() const { return anchorCol_; }

    void Setup(bool blockVisible);
    void SetSelectPosition(platform::Vector3 position);
    // Taken up, or let go: then it is placed where it previews, unless `drop` is false (a click
    // that never dragged it), and otherwise goes back to its slot.
    void SetSelected(bool selected, bool drop = true);
    bool CheckPieceCanPlaceBoard(int maxPlaceNum);
    bool HasOnlyOneValidPlacement(CellList* resultPlacement) const;
    void SetBlockImage(const platform::SpritePtr& image);
    void VisibleBlocks(bool visible);
    void PlacePiece();
    void DestroyPiece();
    bool FullBlockY(BlockBoard* cell);  // the cell's row
    bool FullBlockX(BlockBoard* cell);  // the cell's column
    // A line is full when each of its cells holds a block or lies under the preview; a full line
    // is highlighted and listed in blocksOnBoardHightLight.
    bool IsRowFull(int row);
    bool IsColumnFull(int col);

    void Update() override;
    // The blocks stay upright whatever the piece's turn: their light comes from the top.
    void LateUpdate() override;

private:
    void PlaySound(const char* id) const;
    GameManager* Game() const;
    const rules::Game* Rules() const;
    platform::SpritePtr NormalImage() const;
    void Preview();
    void ClearPreview();
    void Miss();
    bool FullLine(int index, bool row);
    bool canPlacePiece_ = false;
    int anchorRow_ = -1;
    int anchorCol_ = -1;
};
