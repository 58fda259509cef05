/*
 * Draws one cell by switching its renderers on and off, while occupancy is read from the running
 * game. pieceImage_ remembers the placed piece's picture, so a preview or a grey sweep can
 * overwrite the renderer's sprite and the colour can still be put back. Hiding the block also
 * takes away the highlight. The two cross lists are the lines whose fullness decides the highlight
 * of their cells.
 */
#include "game/board/BlockBoard.h"

#include <algorithm>
#include <string>

#include "game/board/BlockObj.h"
#include "game/flow/GameManager.h"
#include "game/modes/BombItem.h"
#include "platform/services/Log.h"

namespace {
// A null entry counts as occupied, and a line without entries as full.
bool AllOccupied(const std::vector<platform::Ref<BlockBoard>>& line) {
    return std::none_of(line.begin(), line.end(), [](const platform::Ref<BlockBoard>& c) {
        return c && c->CanPlace();
    });
}
bool Listed(const std::vector<BlockBoard*>& list, const BlockBoard* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}
}  // namespace

void BlockBoard::SetBlockObj(BlockObj* blockObj) { blockObj_ = blockObj; }

bool BlockBoard::CanPlace() const {
    const GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    return !game || !game->Occupied(blockIndex);
}

bool BlockBoard::BlockShown() const { return block && block->gameObject().activeSelf(); }

void BlockBoard::ShowPreview(const platform::SpritePtr& image) {
    // BoardContainer's redraws skip a cell while this is set, so the held piece's picture survives
    // them.
    previewing_ = true;
    if (image && block) block->SetSprite(image);
    if (block) block->gameObject().SetActive(true);
    ShowPlaceBlock(false);
}

void BlockBoard::HidePreview() {
    // Without this, a call on a cell with a placed block would hide that block.
    if (!previewing_) return;
    previewing_ = false;
    ShowBlock(false);
    // Puts the sprite back but not the opacity, which stays at one half until
    // ShowPlaceBlock(true), as ShowCell calls it.
    SetBlockImage(pieceImage_);
}

bool BlockBoard::HighLight() const {
    return blockHightLight && blockHightLight->gameObject().activeSelf();
}

void BlockBoard::SetBlockImage(const platform::SpritePtr& image) {
    if (block) block->SetSprite(image);
}

void BlockBoard::ShowPieceImage(const platform::SpritePtr& image) {
    pieceImage_ = image;
    SetBlockImage(image);
}

void BlockBoard::RestoreImage(const platform::SpritePtr& fallback) {
    SetBlockImage(pieceImage_ ? pieceImage_ : fallback);
}

void BlockBoard::ShowPlaceBlock(bool place) {
    if (!block) return;
    if (place) block->SetColor({1, 1, 1, 1});
    else block->SetColor(block->color().WithAlpha(0.5f));
}

void BlockBoard::ShowBlock(bool visible) {
    if (block) block->gameObject().SetActive(visible);
    if (!visible) ShowHighLight(false);
}

void BlockBoard::ShowHighLight(bool visible) {
    if (visible && blockObj_) blockObj_->VisibleBlockDestroyLine(true);
    if (blockHightLight) blockHightLight->gameObject().SetActive(visible);
}

void BlockBoard::ShowNotify(bool visible) {
    if (!blockNotify) return;
    blockNotify->gameObject().SetActive(visible);
    if (visible && blockNotifyAnimation) {
        blockNotifyAnimation->Stop();
        blockNotifyAnimation->Play();
    }
}

BombItem* BlockBoard::GetBombItem() const { return bombItem_.get(); }
void BlockBoard::SetBombItem(BombItem* bombItem) { bombItem_ = bombItem; }

void BlockBoard::DestroyAnimation(bool destroy) {
    if (BombItem* bomb = bombItem_.get()) {
        platform::Log::Info(std::string("Bomb:") + (destroy ? "True" : "False"));
        bomb->DestroyBomb(destroy);
        // Forgotten once told, so a second call does not destroy the same bomb again.
        bombItem_.reset();
    }
    ShowBlock(false);
}

bool BlockBoard::FullBlockCross1() const { return AllOccupied(blocksBoardCross1); }
bool BlockBoard::FullBlockCross2() const { return AllOccupied(blocksBoardCross2); }

bool BlockBoard::ShowBlocksCrossCanDestroy(const std::vector<BlockBoard*>& destroyList) {
    // Both answers are taken before any highlight changes. Cells in destroyList keep the highlight
    // they have; the others are switched on or off to match their line, so a line that is no
    // longer full loses its highlight here too.
    const bool full1 = FullBlockCross1();
    const bool full2 = FullBlockCross2();
    for (auto& c : blocksBoardCross1) {
        if (c && !Listed(destroyList, c.get())) c->ShowHighLight(full1);
    }
    for (auto& c : blocksBoardCross2) {
        if (c && !Listed(destroyList, c.get())) c->ShowHighLight(full2);
    }
    return full1 || full2;
}
