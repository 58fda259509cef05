/*
 * Lays the steps over the board with a fixed pool of block renderers, taking one per cell in the
 * order of the steps. Show starts from Hide, so nothing of an earlier line remains. When the pool
 * runs out, the remaining cells are left out.
 */
#include "game/board/GhostLine.h"

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/SpriteManager.h"
#include "platform/engine/GameObject.h"

using namespace platform;

namespace {
// The block a player reads first: the top row, then the left.
int FirstCell(rules::Bits cells) {
    // Stays -1 for an empty mask; CellAt then returns null and the step gets no number.
    int first = -1;
    rules::ForEachCell(cells, [&first](int cell) {
        if (first < 0 || rules::RowOf(cell) > rules::RowOf(first) ||
            (rules::RowOf(cell) == rules::RowOf(first) &&
             rules::ColumnOf(cell) < rules::ColumnOf(first)))
            first = cell;
    });
    return first;
}
}  // namespace

void GhostLine::Show(const std::vector<Step>& steps, bool numbered) {
    Hide();
    if (!board) return;
    const SpriteManager* sprites = SpriteManager::Instance();
    size_t used = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        rules::ForEachCell(step.cells, [&](int cell) {
            const BlockBoard* at = board->CellAt(cell);
            // Checked before used++, so a cell that is not on the board uses up no block.
            if (used >= blocks.size() || !blocks[used] || !at) return;
            SpriteRenderer& block = *blocks[used++];
            block.SetSprite(sprites ? sprites->PieceImage(step.piece) : nullptr);
            block.SetColor(Color(1, 1, 1, kAlpha));
            block.transform().SetPosition(at->transform().position());
            block.gameObject().SetActive(true);
            // Set here so that Cells() covers just the cells that got a block.
            cells_ |= rules::CellBit(cell);
        });
        // Fewer numbers than steps is allowed: the later steps show their blocks without one.
        if (!numbered || i >= numbers.size() || !numbers[i]) continue;
        if (const BlockBoard* at = board->CellAt(FirstCell(step.cells))) {
            numbers[i]->SetText(std::to_string(i + 1));
            numbers[i]->transform().SetPosition(at->transform().position());
            numbers[i]->gameObject().SetActive(true);
        }
    }
    showing_ = used > 0;
}

void GhostLine::Hide() {
    for (auto& block : blocks) {
        if (block) block->gameObject().SetActive(false);
    }
    for (auto& number : numbers) {
        if (number) number->gameObject().SetActive(false);
    }
    showing_ = false;
    cells_ = 0;
}
