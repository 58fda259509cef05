/*
 * Turns the rules' board into pictures and world positions into cells. ShowRules and ShowCell set
 * the cells to the state the rules hold, while BlocksFall and GameOver spread a change over time
 * and hand on to the play controller or the game manager at the end. Cells under a preview are
 * left alone by the redraws and the whole-board picture changes, so a held piece stays visible.
 * Snapshot and Restore work on the pictures alone.
 */
#include "game/board/BoardContainer.h"

#include <algorithm>
#include <cmath>

#include "common/presentation/MyExtensions.h"
#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"

using namespace platform;

namespace {
Vector3 CellPosition(const Ref<BlockBoard>& cell) { return cell ? cell->transform().position() : Vector3{}; }
}  // namespace

// Measured from the first two cells, which are neighbours in a row; with fewer cells the size is
// 1.
float BoardContainer::CellWidth() const {
    return blocks.size() > 1 ? CellPosition(blocks[1]).x - CellPosition(blocks[0]).x : 1.f;
}

float BoardContainer::CellHeight() const {
    // One stride on from blocks[0] lies the cell directly above it.
    const size_t next = static_cast<size_t>(height);
    return blocks.size() > next ? CellPosition(blocks[next]).y - CellPosition(blocks[0]).y : 1.f;
}

int BoardContainer::GetBoardX(Vector3 position) const {
    const float h = CellHeight();
    // Adding half a cell makes floor pick the nearest row. With h = 1 and the first cell at y = 0,
    // 2.4 gives 2 and 2.6 gives 3; -0.6 gives -1, as the result is not clamped to the board. There
    // must be at least one cell.
    return static_cast<int>(std::floor((position.y + h / 2 - CellPosition(blocks[0]).y) / h));
}

int BoardContainer::GetBoardY(Vector3 position) const {
    const float w = CellWidth();
    return static_cast<int>(std::floor((position.x + w / 2 - CellPosition(blocks[0]).x) / w));
}

BlockBoard* BoardContainer::GetBlockByXY(int x, int y) const {
    // Row 2, column 3 with ten columns is index 23. Needs a row below width and a column below
    // height: column 10 of row 2 would land on the first cell of row 3.
    return blocks[static_cast<size_t>(x * height + y)].get();
}

BlockBoard* BoardContainer::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(allBlocksInBoard.size())) return nullptr;
    return allBlocksInBoard[static_cast<size_t>(index)].get();
}

void BoardContainer::ShowCell(int index, int piece) {
    BlockBoard* cell = CellAt(index);
    if (!cell) return;
    const SpriteManager* sprites = context().sprites;
    // Comes first because it hides the block and puts the old picture back, which would undo the
    // lines below.
    cell->HidePreview();
    cell->ShowPieceImage(sprites ? sprites->PieceImage(piece) : nullptr);
    cell->ShowBlock(true);
    cell->ShowPlaceBlock(true);
}

void BoardContainer::ShowRules(const rules::Game& game) {
    const auto& colour = game.state().position.colour;
    for (int index = 0; index < static_cast<int>(allBlocksInBoard.size()) && index < rules::kCellCount; ++index) {
        BlockBoard* cell = CellAt(index);
        if (!cell || cell->Previewing()) continue;
        if (game.Occupied(index)) {
            ShowCell(index, colour[static_cast<size_t>(index)]);
        } else if (cell->BlockShown()) {
            // Hides through ShowBlock, which also clears the highlight; cells already hidden are
            // not touched.
            cell->ShowBlock(false);
        }
    }
}

std::vector<int> BoardContainer::CellsOutOfStep(const rules::Game& game) const {
    std::vector<int> out;
    for (int index = 0; index < static_cast<int>(allBlocksInBoard.size()) && index < rules::kCellCount; ++index) {
        const BlockBoard* cell = CellAt(index);
        if (cell && !cell->Previewing() && cell->BlockShown() != game.Occupied(index)) out.push_back(index);
    }
    return out;
}

std::vector<BoardContainer::ShownCell> BoardContainer::Snapshot() const {
    std::vector<ShownCell> out;
    for (const auto& cell : allBlocksInBoard) {
        const bool shown = cell && cell->BlockShown();
        // A missing cell still gets an entry, so positions match those Restore walks through.
        out.push_back({shown, shown && cell->block ? cell->block->sprite() : nullptr});
    }
    return out;
}

void BoardContainer::Restore(const std::vector<ShownCell>& cells) {
    for (size_t i = 0; i < cells.size() && i < allBlocksInBoard.size(); ++i) {
        BlockBoard* cell = allBlocksInBoard[i].get();
        if (!cell) continue;
        cell->ShowBlock(cells[i].block);
        if (cells[i].block && cell->block) cell->block->SetSprite(cells[i].picture);
    }
}

Routine BoardContainer::SetBlockScale() {
    // Until this wait is over blockScale keeps its former value, 0 at first.
    co_await WaitForSeconds(0.04f);
    if (!blockTemplate || !placeBlockPoint) co_return;
    GameObject* copy = Instantiate(blockTemplate, nullptr, false);
    copy->SetName("TestBlock");
    copy->transform().SetParent(&placeBlockPoint->transform(), true);
    // The copy's scale relative to placeBlockPoint times the board's own scale; the copy exists
    // just for this measurement.
    blockScale = copy->transform().localScale().x * transform().localScale().x;
    copy->Destroy();
}

// Takes the outcome by value, as the routine is suspended between steps and may outlive the
// caller's copy.
Routine BoardContainer::BlocksFall(rules::Outcome fall) {
    falling_ = true;
    co_await WaitForSeconds(0.4f);
    for (int col = 0; col < height && col < rules::kBoardSize; ++col) {
        const rules::ColumnFall& column = fall.fall[static_cast<size_t>(col)];
        std::vector<int> colours;  // the falling blocks keep their colours
        for (int row = 0; row < width && row < rules::kBoardSize; ++row) {
            // Bits are read from the floor up, so colours[h] belongs to the block that lands at
            // height h. Bits for rows 1, 2 and 4 fill heights 0, 1 and 2 in that order. count must
            // not exceed the number of bits read.
            if (column.rowsBefore & (1u << row)) {
                colours.push_back(fall.beforeFall.colour[static_cast<size_t>(rules::CellIndex(row, col))]);
            }
            if (BlockBoard* cell = GetBlockByXY(row, col)) cell->ShowBlock(false);
        }
        for (int h = 0; h < column.count; ++h) {
            ShowCell(rules::CellIndex(h, col), colours[static_cast<size_t>(h)]);
            co_await WaitForSeconds(0.01f);
        }
    }
    co_await WaitForSeconds(0.1f);
    // Cleared before the hand-over, so IsFalling() is already false inside DestroyBlocksFall.
    falling_ = false;
    context().play->DestroyBlocksFall(fall);
}

Routine BoardContainer::GameOver() {
    // Shuffles a copy, since GetBlockByXY depends on the order of blocks.
    std::vector<Ref<BlockBoard>> shuffled = blocks;
    MyExtensions::Shuffle(shuffled);
    context().game->EnableButtons(false);
    const SpritePtr grey = context().sprites->Greyed();
    // A rescue in the meantime ends the sequence: the sweep stops and decides nothing.
    PieceManager* pieces = context().pieces;
    auto ended = [pieces] { return !pieces->IsGameOverRunning(); };
    for (auto& cell : shuffled) {
        if (ended()) co_return;
        // Skipped cells cost no wait, so the sweep takes 0.02 s per shown block: 50 blocks take
        // about a second.
        if (!cell || cell->CanPlace() || !cell->BlockShown()) continue;
        cell->SetBlockImage(grey);
        co_await WaitForSeconds(0.02f);
    }
    GameManager* game = context().game;
    Quillon::Common::Timer::Schedule(*this, 0.2f, [ended, game] {
        // Asked again when the timer fires, as a rescue can also come in the last 0.2 s.
        if (!ended()) game->GameOverProccess();
    });
}

void BoardContainer::ShakeBoard() {
    if (shake && shakeAllowed) shake->Play();
}

void BoardContainer::Reset() {
    StartCoroutine(SetBlockScale());
    const SpritePtr normal = context().sprites->Normal();
    for (auto& cell : blocks) {
        if (!cell) continue;
        cell->HidePreview();
        cell->ShowBlock(false);
        cell->ShowHighLight(false);
        // Forgets the last game's colour, so RestoreImage falls back to the normal picture. This
        // also empties the sprite, which is why the normal picture is set after it.
        cell->ShowPieceImage(nullptr);
        cell->SetBlockImage(normal);
    }
}

std::vector<BlockBoard*> BoardContainer::BlocksHasChild() const {
    std::vector<BlockBoard*> out;
    for (auto& cell : blocks) {
        if (cell && !cell->CanPlace()) out.push_back(cell.get());
    }
    return out;
}

void BoardContainer::SetBlockImage(const SpritePtr& image) {
    for (auto& cell : blocks) {
        // Changes the sprite but not the remembered piece picture, which is what lets
        // RestoreBlockImages undo it.
        if (cell && cell->BlockShown() && !cell->Previewing()) cell->SetBlockImage(image);
    }
}

void BoardContainer::RestoreBlockImages(const SpritePtr& normal) {
    for (auto& cell : blocks) {
        if (cell && cell->BlockShown() && !cell->Previewing()) cell->RestoreImage(normal);
    }
}

BlockBoard* BoardContainer::VisibleBlock(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(allBlocksInBoard.size())) return nullptr;
    BlockBoard* cell = allBlocksInBoard[static_cast<size_t>(index)].get();
    if (!cell) return nullptr;
    cell->ShowBlock(visible);
    // A past preview may have left the block half transparent.
    if (visible) cell->ShowPlaceBlock(true);
    return cell;
}
