/*
 * Shows one tray piece and turns a drag into a move. While the piece is held, Update rebuilds the
 * preview each frame: the rules are asked about the cell under the anchor block, and the answer
 * sets the anchor cell and the flag that the release reads. Letting go either sends that cell to
 * the game as a move and hands the outcome to the play manager, or slides the piece back.
 * Separately, the fit test stores the found placements and decides whether the piece can be picked
 * up at all; the one-placement query reads what that test left behind.
 */
#include "game/board/Piece.h"

#include <algorithm>
#include <cmath>

#include "common/presentation/SoundManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BlockObj.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"
#include "platform/engine/Tweens.h"

using namespace platform;
using Quillon::Common::SoundManager;

namespace {
// Compares by identity, so the same cell reached through a row and through a column counts as one
// entry.
bool Contains(const Piece::CellList& list, const BlockBoard* cell) {
    return std::any_of(list.begin(), list.end(), [cell](const Ref<BlockBoard>& c) { return c.get() == cell; });
}
}  // namespace

void Piece::PlaySound(const char* id) const {
    if (SoundManager* s = context().sound) s->Play(id);
}
GameManager* Piece::Game() const { return context().game; }
// Null while no rules are running; the preview and the fit test both take that as "fits nowhere".
const rules::Game* Piece::Rules() const { return context().game->RunningRules(); }

int Piece::Score() const {
    // Without a game each block counts 1, so a piece of four blocks scores 4.
    const int perBlock = Game() ? Game()->SCORE_ONE_BLOCK : 1;
    return static_cast<int>(blockObjs.size()) * perBlock;
}

SpritePtr Piece::NormalImage() const {
    if (normalBlockImage) return normalBlockImage;
    return context().sprites->Normal();
}

// Needs the context connected and the local scale already set: the sprite lookup uses the first,
// and the second is recorded as the size the piece returns to when let go.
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

void Piece::SetSelectPosition(Vector3 position) {
    // A held piece keeps following the finger even if a fit test has just greyed it.
    if (!CanSelect && !isUpdate) return;
    // The lift moves the blocks too, so the preview follows the raised anchor block and not the
    // pointer itself.
    transform().SetPosition({position.x, position.y + selectLift, position.z});
}

// Only picking up is refused for a piece that fits nowhere; letting go is accepted in any state,
// so a piece greyed while held can still be released.
void Piece::SetSelected(bool selected, bool drop) {
    if (selected && !CanSelect) return;
    PlayManager* play = context().play;
    const float blockScale = play ? play->GetCurrentBoard()->GetBlockScale() : 1.f;
    const float current = transform().localScale().x;
    const float ratio = current != 0 ? blockScale / current : 1.f;
    // From rest the current scale equals originScale, so the target is the board's block scale: at
    // 24 with board blocks of 30 the ratio is 1.25 and the target 30.
    const float target = selected ? ratio * originScale : originScale;
    Tweens::Scale(transform(), {target, target, target}, 0.1f);
    for (auto& b : blockObjs) {
        if (b) b->SetSelected(selected);
    }
    if (!selected) {
        isUpdate = false;
        // Relies on the flag and anchor cell of the last Preview. Both branches clear the preview
        // within this call, before the next Update empties blocksOnBoard without hiding its cells.
        if (canPlacePiece_ && drop) {
            PlacePiece();
            return;
        }
        Miss();
        return;
    }
    isUpdate = true;
}

void Piece::Miss() {
    ClearPreview();
    PlaySound("block_miss");
    Tweens::Move(transform(), {0, 0, 0}, 0.1f);
}

// Undoes what Preview and FullLine showed. It walks blocksOnBoard to find the cells to hide, so
// the list must still be intact; the anchor row and column are left as they were.
void Piece::ClearPreview() {
    for (auto& cell : blocksOnBoardHightLight) {
        if (cell) cell->ShowHighLight(false);
    }
    blocksOnBoardHightLight.clear();
    const std::vector<BlockBoard*> none;
    for (size_t i = 0; i < blocksOnBoard.size(); ++i) {
        BlockBoard* cell = blocksOnBoard[i].get();
        if (!cell) continue;
        if (i < blockObjs.size() && blockObjs[i]) blockObjs[i]->VisibleBlockDestroyLine(false);
        cell->HidePreview();
        cell->ShowBlocksCrossCanDestroy(none);
    }
    blocksOnBoard.clear();
    canPlacePiece_ = false;
}

// Starts from a cleared preview, so each early return leaves nothing shown and canPlacePiece_
// false.
void Piece::Preview() {
    ClearPreview();
    PlayManager* play = context().play;
    const rules::Game* game = Rules();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!game || !board || blockObjs.empty() || !blockObjs[0] || board->IsFalling()) return;
    // The anchor block decides the cell; the other blocks follow the shape.
    const Vector3 anchor = blockObjs[0]->transform().position();
    anchorRow_ = board->GetBoardX(anchor);
    anchorCol_ = board->GetBoardY(anchor);
    if (!game->Query(rules::Place{PieceIndex, anchorRow_, anchorCol_})) return;
    const rules::Shape* shape = game->SlotShape(PieceIndex);
    // Block i of the picture stands for block i of the rules' shape, so their numbers must match
    // before the two are paired.
    if (!shape || shape->blocks() != static_cast<int>(blockObjs.size())) return;
    for (int i = 0; i < shape->blocks(); ++i) {
        const rules::Offset o = shape->block(i);
        // With the anchor at row 2, column 3, an offset of row 0, column 1 gives the cell at row
        // 2, column 4. The accepted query above is what lets the cell be used without a null test.
        BlockBoard* cell = board->GetBlockByXY(anchorRow_ + o.row, anchorCol_ + o.col);
        BlockObj* block = blockObjs[static_cast<size_t>(i)].get();
        cell->SetBlockObj(block);
        cell->ShowPreview(NormalImage());
        blocksOnBoard.emplace_back(cell);
    }
    // A second pass, because a line completed by several blocks looks full only once all of them
    // are previewed.
    for (auto& cell : blocksOnBoard) {
        FullBlockY(cell.get());
        FullBlockX(cell.get());
    }
    canPlacePiece_ = true;
}

void Piece::Update() {
    if (!isUpdate) {
        // Drops the list only; hiding the cells is ClearPreview's work and must have happened by
        // now.
        blocksOnBoard.clear();
        return;
    }
    Preview();
}

void Piece::LateUpdate() {
    for (auto& b : blockObjs) {
        // The remainder folds full turns away: 270 becomes -90 and is reset, while 359.995 becomes
        // about -0.005 and counts as upright.
        if (b && std::abs(std::remainder(b->transform().rotationZ(), 360.f)) > 0.01f)
            b->transform().SetRotationZ(0);
    }
}

// Tests the whole line before lighting any of it, so a line with one gap stays dark. An index off
// the board gives false.
bool Piece::FullLine(int index, bool row) {
    PlayManager* play = context().play;
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!board || index < 0 || index >= rules::kBoardSize) return false;
    const int n = Game() ? Game()->currentBoardSize() : 10;
    auto at = [&](int i) { return row ? board->GetBlockByXY(index, i) : board->GetBlockByXY(i, index); };
    for (int i = 0; i < n; ++i) {
        BlockBoard* c = at(i);
        // A free cell passes only while the preview covers it; a missing cell breaks the line.
        if (!c || (c->CanPlace() && !c->Previewing())) return false;
    }
    for (int i = 0; i < n; ++i) {
        BlockBoard* c = at(i);
        c->ShowHighLight(true);
        // Several blocks of a piece may test the same line, and a full row and column share a
        // cell, hence the duplicate check.
        if (!Contains(blocksOnBoardHightLight, c)) blocksOnBoardHightLight.emplace_back(c);
    }
    return true;
}

bool Piece::IsRowFull(int row) { return FullLine(row, true); }
bool Piece::IsColumnFull(int col) { return FullLine(col, false); }
bool Piece::FullBlockY(BlockBoard* cell) { return cell && IsRowFull(cell->x); }
bool Piece::FullBlockX(BlockBoard* cell) { return cell && IsColumnFull(cell->y); }

void Piece::PlacePiece() {
    PlaySound("block_place");
    GameManager* gm = Game();
    PlayManager* play = context().play;
    const rules::Outcome out = gm ? gm->Execute(rules::Place{PieceIndex, anchorRow_, anchorCol_}) : rules::Outcome{};
    // The preview goes before the outcome is presented, and canPlacePiece_ falls with it, so a
    // second release cannot repeat the move.
    ClearPreview();
    // A move the rules refuse ends like a missed drop, with the piece sliding back.
    if (!out.applied || !play) {
        Miss();
        return;
    }
    play->PresentPlacement(out, *this);
}

void Piece::DestroyPiece() { gameObject().Destroy(); }

// Stores the cells of up to three placements, then sets CanSelect and the colour from the result.
// With no game or board the count is 0 and the piece turns grey.
bool Piece::CheckPieceCanPlaceBoard(int maxPlaceNum) {
    for (auto& list : placementCheckBlocks) list.clear();
    const rules::Game* game = Rules();
    PlayManager* play = context().play;
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    std::vector<rules::Placement> found;
    const int limit = std::min<int>(maxPlaceNum, static_cast<int>(placementCheckBlocks.size()));
    const int count = game && board ? game->FitCount(PieceIndex, limit, &found) : 0;
    const rules::Shape* shape = game ? game->SlotShape(PieceIndex) : nullptr;
    for (int p = 0; p < count && shape; ++p) {
        for (int i = 0; i < shape->blocks(); ++i) {
            const rules::Offset o = shape->block(i);
            placementCheckBlocks[static_cast<size_t>(p)].emplace_back(
                board->GetBlockByXY(found[static_cast<size_t>(p)].row + o.row, found[static_cast<size_t>(p)].col + o.col));
        }
    }
    CanSelect = count > 0;
    if (count > 0) SetBlockImage(NormalImage());
    else SetBlockImage(context().sprites->Greyed());
    return count > 0;
}

// Reads the lists of the last fit test, which must have looked for at least two places: with a
// limit of 1 the second list would be empty even if more places existed.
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
