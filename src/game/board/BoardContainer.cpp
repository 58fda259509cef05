#include "game/board/BoardContainer.h"

#include <algorithm>
#include <cmath>

#include "common/presentation/MyExtensions.h"
#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/PlayManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"

using namespace platform;

namespace {
Vector3 CellPosition(const Ref<BlockBoard>& cell) { return cell ? cell->transform().position() : Vector3{}; }
}  // namespace

float BoardContainer::CellWidth() const {
    return blocks.size() > 1 ? CellPosition(blocks[1]).x - CellPosition(blocks[0]).x : 1.f;
}

float BoardContainer::CellHeight() const {
    const size_t next = static_cast<size_t>(height);
    return blocks.size() > next ? CellPosition(blocks[next]).y - CellPosition(blocks[0]).y : 1.f;
}

int BoardContainer::GetBoardX(Vector3 position) const {
    const float h = CellHeight();
    return static_cast<int>(std::floor((position.y + h / 2 - CellPosition(blocks[0]).y) / h));
}

int BoardContainer::GetBoardY(Vector3 position) const {
    const float w = CellWidth();
    return static_cast<int>(std::floor((position.x + w / 2 - CellPosition(blocks[0]).x) / w));
}

BlockBoard* BoardContainer::GetBlockByXY(int x, int y) const {
    return blocks[static_cast<size_t>(x * height + y)].get();
}

Routine BoardContainer::SetBlockScale() {
    co_await WaitForSeconds(0.04f);
    if (!blockTemplate || !placeBlockPoint) co_return;
    GameObject* copy = Instantiate(blockTemplate, nullptr, false);
    copy->SetName("TestBlock");
    copy->transform().SetParent(&placeBlockPoint->transform(), true);
    blockScale = copy->transform().localScale().x * transform().localScale().x;
    copy->Destroy();
}

Routine BoardContainer::BlocksFall() {
    co_await WaitForSeconds(0.4f);
    for (int col = 0; col < width; ++col) {
        PlayManager* play = PlayManager::Instance();
        DataMode* record = GameManager::Instance() ? GameManager::Instance()->GetCurrentDataMode() : nullptr;
        int count = 0;
        std::vector<int> before;
        std::vector<SpritePtr> pictures;  // the falling blocks keep their colours
        for (int row = 0; row < width; ++row) {
            BlockBoard* cell = blocks[static_cast<size_t>(width * row + col)].get();
            if (!cell->CanPlace()) {
                ++count;
                before.push_back(cell->blockIndex);
                pictures.push_back(cell->PieceImage() ? cell->PieceImage() : cell->block->sprite());
            }
            cell->ShowBlock(false);
            if (play) play->SetGrid(row, col, nullptr);
        }
        std::vector<int> after;
        for (int h = 0; h < count; ++h) {
            BlockBoard* cell = blocks[static_cast<size_t>(width * h + col)].get();
            cell->ShowPieceImage(pictures[static_cast<size_t>(h)]);
            cell->ShowBlock(true);
            cell->ShowPlaceBlock(true);
            if (play) play->SetGrid(h, col, cell);
            after.push_back(cell->blockIndex);
            co_await WaitForSeconds(0.01f);
        }
        if (record) {
            auto& list = record->blocksModeIndex;
            for (int index : before) std::erase(list, index);
            for (int index : after) list.push_back(index);
        }
    }
    co_await WaitForSeconds(0.1f);
    if (PlayManager* play = PlayManager::Instance()) play->DestroyBlocksFall();
}

Routine BoardContainer::GameOver() {
    std::vector<Ref<BlockBoard>> shuffled = blocks;
    MyExtensions::Shuffle(shuffled);
    if (GameManager* gm = GameManager::Instance()) gm->EnableButtons(false);
    const SpritePtr grey = SpriteManager::Instance() ? SpriteManager::Instance()->Greyed() : nullptr;
    for (auto& cell : shuffled) {
        if (!cell || cell->CanPlace()) continue;
        cell->SetBlockImage(grey);
        co_await WaitForSeconds(0.02f);
    }
    Quillon::Common::Timer::Schedule(*this, 0.2f, [] {
        if (GameManager* gm = GameManager::Instance()) gm->GameOverProccess();
    });
}

void BoardContainer::ShakeBoard() {
    if (shake) shake->Play();
}

void BoardContainer::Reset() {
    StartCoroutine(SetBlockScale());
    const SpritePtr normal = SpriteManager::Instance() ? SpriteManager::Instance()->Normal() : nullptr;
    for (auto& cell : blocks) {
        if (!cell) continue;
        cell->ShowBlock(false);
        cell->ShowHighLight(false);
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
        if (cell && !cell->CanPlace()) cell->SetBlockImage(image);
    }
}

void BoardContainer::RestoreBlockImages(const SpritePtr& normal) {
    for (auto& cell : blocks) {
        if (cell && !cell->CanPlace()) cell->RestoreImage(normal);
    }
}

BlockBoard* BoardContainer::VisibleBlock(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(allBlocksInBoard.size())) return nullptr;
    BlockBoard* cell = allBlocksInBoard[static_cast<size_t>(index)].get();
    if (!cell) return nullptr;
    cell->ShowBlock(visible);
    if (visible) cell->ShowPlaceBlock(true);
    return cell;
}
