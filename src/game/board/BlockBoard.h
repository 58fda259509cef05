#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

class BlockObj;
class BombItem;

// One cell of a board. Whether it holds a block is the rules' answer (CanPlace); the pictures show
// it, plus what only the view has: the preview of a held piece, the highlight and the hint.
class BlockBoard : public Quillon::Common::ComponentBase {
public:
    platform::Ref<platform::SpriteRenderer> block;  // shown while the cell is occupied
    platform::Ref<platform::SpriteRenderer> blockHightLight;
    platform::Ref<platform::SpriteRenderer> blockNotify;
    platform::Ref<platform::Animation> blockNotifyAnimation;  // the hint's looping pulse
    std::vector<platform::Ref<BlockBoard>> blocksBoardCross1;
    std::vector<platform::Ref<BlockBoard>> blocksBoardCross2;
    std::vector<platform::Ref<BlockBoard>> blocksDestroy;
    int blockIndex = 0;
    int x = 0;  // row, 0 is the floor (the bottom row on screen)
    int y = 0;  // column, 0 is the left

    BlockObj* GetBlockObj() const { return blockObj_.get(); }
    void SetBlockObj(BlockObj* blockObj);
    // The bomb lying on this cell, or none.
    BombItem* GetBombItem() const;
    void SetBombItem(BombItem* bombItem);

    // Free in the rules' board (no game yet: free).
    bool CanPlace() const;
    bool HighLight() const;
    void SetBlockImage(const platform::SpritePtr& image);
    // Shows the picture of the piece block that lands here and remembers it, so that the cell keeps
    // its piece's colour when a rescue puts the normal picture back.
    void ShowPieceImage(const platform::SpritePtr& image);
    void RestoreImage(const platform::SpritePtr& fallback);
    const platform::SpritePtr& PieceImage() const { return pieceImage_; }
    void ShowPlaceBlock(bool place);
    void ShowBlock(bool visible);
    void ShowHighLight(bool visible);
    void ShowNotify(bool visible);
    void DestroyAnimation(bool destroy);
    bool FullBlockCross1() const;
    bool FullBlockCross2() const;
    bool ShowBlocksCrossCanDestroy(const std::vector<BlockBoard*>& blocksDestroy);

    // The half-transparent picture of a held piece over this free cell; view state only.
    void ShowPreview(const platform::SpritePtr& image);
    void HidePreview();
    bool Previewing() const { return previewing_; }
    // The block picture is shown (a placed block or a preview).
    bool BlockShown() const;

private:
    platform::Ref<BlockObj> blockObj_;
    platform::Ref<BombItem> bombItem_;
    platform::SpritePtr pieceImage_;
    bool previewing_ = false;
};
