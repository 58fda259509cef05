/*
 * Keeps the two pictures of a unit block in step: showing one hides the other, and selection moves
 * both by the same sorting step.
 */
#include "game/board/BlockObj.h"

#include "platform/engine/GameObject.h"

void BlockObj::Setup() {
    if (block) sortingOrder = block->sortingOrder();
}

void BlockObj::SetBlockImage(const platform::SpritePtr& image) {
    if (block) block->SetSprite(image);
}

void BlockObj::SetSelected(bool selected) {
    // Relative, so calls must come in pairs: 5 goes to 25 and back to 5.
    const int delta = selected ? 20 : -20;
    if (block) block->SetSortingOrder(block->sortingOrder() + delta);
    // The destroy-line picture stands in for the block, so it moves with it.
    if (blockDestroyLine) blockDestroyLine->SetSortingOrder(blockDestroyLine->sortingOrder() + delta);
}

void BlockObj::VisibleBlockDestroyLine(bool visible) {
    if (blockDestroyLine) blockDestroyLine->gameObject().SetActive(visible);
    if (block) block->gameObject().SetActive(!visible);
}
