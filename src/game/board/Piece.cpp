#include "game/board/Piece.h"

#include <algorithm>

#include "common/presentation/SoundManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BlockObj.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BoosterManager.h"
#include "platform/engine/Tweens.h"

using namespace platform;
using Quillon::Common::SoundManager;

namespace {
bool Contains(const Piece::CellList& list, const BlockBoard* cell) {
    return std::any_of(list.begin(), list.end(), [cell](const Ref<BlockBoard>& c) { return c.get() == cell; });
}
void PlaySound(const char* id) {
    if (SoundManager* s = SoundManager::Instance()) s->Play(id);
}
}  // namespace

int Piece::Score() const {
    const int perBlock = GameManager::Instance() ? GameManager::Instance()->SCORE_ONE_BLOCK : 1;
    return static_cast<int>(blocksOnBoard.size()) * perBlock;
}

SpritePtr Piece::NormalImage() const {
    if (normalBlockImage) return normalBlockImage;
    return SpriteManager::Instance() ? SpriteManager::Instance()->Normal() : nullptr;
}

void Piece::Setup(bool blockVisible) {
    SetBlockImage(NormalImage());
    CanSelect = true;
    originScale = transform().localScale().x;
    blocksOnBoard.clear();
    VisibleBlocks(blockVisible);
    if (collider2D) collider2D->SetEnabled(blockVisible);
    for (auto& b : blockObjs) {
        if (b) b->Setup();
    }
}

void Piece::SetupPieceClone(Piece* pieceClone) {
    pieceCheckPlaceBoard = pieceClone;
    if (!pieceClone) return;
    pieceClone->transform().SetLocalScale({1, 1, 1});
    pieceClone->gameObject().SetName(pieceClone->gameObject().name() + "_Clone");
}

void Piece::SetSelectPosition(Vector3 position) {
    // A held piece keeps following the finger even if a fit test has just greyed it.
    if (!CanSelect && !isUpdate) return;
    transform().SetPosition({position.x, position.y + 3, position.z});
}

void Piece::SetSelected(bool selected) {
    if (selected && !CanSelect) return;
    PlayManager* play = PlayManager::Instance();
    const float blockScale = play ? play->GetCurrentBoard()->GetBlockScale() : 1.f;
    const float current = transform().localScale().x;
    const float ratio = current != 0 ? blockScale / current : 1.f;
    const float target = selected ? ratio * originScale : originScale;
    Tweens::Scale(transform(), {target, target, target}, 0.1f);
    for (auto& b : blockObjs) {
        if (b) b->SetSelected(selected);
    }
    if (!selected) {
        if (canPlacePiece_) {
            isUpdate = selected;
            PlacePiece();
            return;
        }
        for (auto& cell : blocksOnBoard) {
            if (!cell) continue;
            cell->ShowBlock(false);
            if (play) play->SetGrid(cell->x, cell->y, nullptr);
        }
        PlaySound("block_miss");
        Tweens::Move(transform(), {0, 0, 0}, 0.1f);
    }
    isUpdate = selected;
}

bool Piece::MapBlocks(const std::vector<Ref<BlockObj>>& blocks, CellList& out,
                      std::vector<BlockObj*>* mappedBlocks) const {
    out.clear();
    if (mappedBlocks) mappedBlocks->clear();
    PlayManager* play = PlayManager::Instance();
    if (!play) return false;
    BoardContainer* board = play->GetCurrentBoard();
    for (auto& b : blocks) {
        if (!b) continue;
        const Vector3 p = b->transform().position();
        const int row = board->GetBoardX(p);
        const int col = board->GetBoardY(p);
        if (row < 0 || row >= board->GetWidth() || col < 0 || col >= board->GetHeight()) continue;
        BlockBoard* cell = board->GetBlockByXY(row, col);
        if (cell->CanPlace() && !Contains(out, cell)) {
            out.emplace_back(cell);
            if (mappedBlocks) mappedBlocks->push_back(b.get());
        }
    }
    return out.size() == blocks.size();
}

void Piece::ClearPreview() {
    PlayManager* play = PlayManager::Instance();
    for (auto& cell : blocksOnBoardHightLight) {
        if (cell) cell->ShowHighLight(false);
    }
    blocksOnBoardHightLight.clear();
    const std::vector<BlockBoard*> none;
    for (size_t i = 0; i < blocksOnBoard.size(); ++i) {
        BlockBoard* cell = blocksOnBoard[i].get();
        if (!cell) continue;
        if (i < blockObjs.size() && blockObjs[i]) blockObjs[i]->VisibleBlockDestroyLine(false);
        cell->ShowBlock(false);
        cell->ShowBlocksCrossCanDestroy(none);
        if (play) play->SetGrid(cell->x, cell->y, nullptr);
    }
    blocksOnBoard.clear();
    canPlacePiece_ = false;
}

void Piece::Preview() {
    ClearPreview();
    PlayManager* play = PlayManager::Instance();
    std::vector<BlockObj*> mappedBlocks;
    const bool complete = MapBlocks(blockObjs, blocksOnBoard, &mappedBlocks);
    // Each mapped cell remembers the block over it, complete or not.
    for (size_t i = 0; i < blocksOnBoard.size(); ++i) blocksOnBoard[i]->SetBlockObj(mappedBlocks[i]);
    if (!complete) return;
    for (size_t i = 0; i < blocksOnBoard.size(); ++i) {
        auto& cell = blocksOnBoard[i];
        if (mappedBlocks[i]->block) cell->ShowPieceImage(mappedBlocks[i]->block->sprite());
        cell->ShowBlock(true);
        cell->ShowPlaceBlock(false);
        if (play) play->SetGrid(cell->x, cell->y, cell.get());
        FullBlockY(cell.get());
        FullBlockX(cell.get());
    }
    canPlacePiece_ = true;
}

void Piece::Update() {
    if (!isUpdate) {
        blocksOnBoard.clear();
        return;
    }
    Preview();
}

bool Piece::FullBlockY(BlockBoard* cell) {
    PlayManager* play = PlayManager::Instance();
    if (!play || !cell) return false;
    const int n = GameManager::Instance() ? GameManager::Instance()->currentBoardSize() : 10;
    for (int col = 0; col < n; ++col) {
        BlockBoard* c = play->GetGrid(cell->x, col);
        if (!c || c->CanPlace()) return false;
    }
    for (int col = 0; col < n; ++col) {
        BlockBoard* c = play->GetGrid(cell->x, col);
        c->ShowHighLight(true);
        if (!Contains(blocksOnBoardHightLight, c)) blocksOnBoardHightLight.emplace_back(c);
    }
    return true;
}

bool Piece::FullBlockX(BlockBoard* cell) {
    PlayManager* play = PlayManager::Instance();
    if (!play || !cell) return false;
    const int n = GameManager::Instance() ? GameManager::Instance()->currentBoardSize() : 10;
    for (int row = 0; row < n; ++row) {
        BlockBoard* c = play->GetGrid(row, cell->y);
        if (!c || c->CanPlace()) return false;
    }
    for (int row = 0; row < n; ++row) {
        BlockBoard* c = play->GetGrid(row, cell->y);
        c->ShowHighLight(true);
        if (!Contains(blocksOnBoardHightLight, c)) blocksOnBoardHightLight.emplace_back(c);
    }
    return true;
}

void Piece::PlacePiece() {
    PlaySound("block_place");
    for (auto& cell : blocksOnBoardHightLight) {
        if (cell) cell->ShowHighLight(false);
    }
    blocksOnBoardHightLight.clear();
    GameManager* gm = GameManager::Instance();
    PlayManager* play = PlayManager::Instance();
    PieceManager* dealer = PieceManager::Instance();
    DataMode* record = gm ? gm->GetCurrentDataMode() : nullptr;
    DataPlacePiece step;
    const std::vector<int> before = record ? record->blocksModeIndex : std::vector<int>{};
    for (auto& cell : blocksOnBoard) {
        if (!cell) continue;
        cell->ShowPlaceBlock(true);
        if (play) play->SetGrid(cell->x, cell->y, cell.get());
        FullBlockY(cell.get());
        FullBlockX(cell.get());
        if (record) record->blocksModeIndex.push_back(cell->blockIndex);
        step.blocksHideIndex.push_back(cell->blockIndex);
    }
    if (dealer) step.pieces = dealer->TrayIds();
    if (!blocksOnBoardHightLight.empty()) {
        step.blocksShowIndex = before;
        step.DestroyLine = true;
    }
    if (record) record->AddDataPlacePiece(step);
    if (gm) gm->UpdateScore(Score());
    if (dealer) dealer->PlacePieceSuccess(this, !blocksOnBoardHightLight.empty());
    if (gm) gm->SaveDataMode();
    if (play) {
        play->DestroyBlock(blocksOnBoardHightLight, false, true);
        play->SetLastPiecePosition(transform().position());
    }
    if (BoosterManager::Exists()) BoosterManager::Instance()->EnableButtonUndo();
    DestroyPiece();
}

void Piece::DestroyPiece() {
    if (Piece* clone = pieceCheckPlaceBoard.get()) clone->gameObject().Destroy();
    gameObject().Destroy();
}

bool Piece::CheckPieceCanPlaceBoard(int maxPlaceNum) {
    for (auto& list : placementCheckBlocks) list.clear();
    Piece* check = pieceCheckPlaceBoard.get();
    PlayManager* play = PlayManager::Instance();
    int found = 0;
    if (check && play) {
        const int limit = std::min<int>(maxPlaceNum, static_cast<int>(placementCheckBlocks.size()));
        const float rot = check->transform().localEulerAngles().z * Mathf::Deg2Rad;
        const float cs = std::cos(rot), sn = std::sin(rot);
        const Vector3 offset{cs * nearestBlockOffset.x - sn * nearestBlockOffset.y,
                             sn * nearestBlockOffset.x + cs * nearestBlockOffset.y, nearestBlockOffset.z};
        for (auto& cell : play->GetCurrentBoard()->GetBlocks()) {
            if (found >= limit) break;
            if (!cell || !cell->CanPlace()) continue;
            check->transform().SetPosition(cell->transform().position() + offset);
            if (check->CanPlacePieceOnBoard(placementCheckBlocks[static_cast<size_t>(found)])) ++found;
        }
    }
    CanSelect = found > 0;
    if (found > 0) SetBlockImage(NormalImage());
    else if (SpriteManager* sprites = SpriteManager::Instance()) SetBlockImage(sprites->Greyed());
    return found > 0;
}

bool Piece::CanPlacePieceOnBoard(CellList& placement) {
    if (MapBlocks(blockObjs, placement, nullptr)) return true;
    placement.clear();
    return false;
}

bool Piece::HasOnlyOneValidPlacement(CellList* resultPlacement) const {
    const bool firstComplete =
        !placementCheckBlocks[0].empty() && placementCheckBlocks[0].size() == blockObjs.size();
    const bool result = firstComplete && placementCheckBlocks[1].empty();
    if (resultPlacement) {
        if (result) *resultPlacement = placementCheckBlocks[0];
        else resultPlacement->clear();
    }
    return result;
}

void Piece::SetBlockImage(const SpritePtr& image) {
    for (auto& b : blockObjs) {
        if (b) b->SetBlockImage(image);
    }
}

void Piece::VisibleBlocks(bool visible) {
    for (auto& b : blockObjs) {
        if (b) b->gameObject().SetActive(visible);
    }
}
