/*
 * Fills blockShow2D afresh with the first two authored pictures, or fewer.
 */
#include "game/board/SpriteManager.h"

void SpriteManager::SetupImage() {
    blockShow2D.clear();
    for (size_t i = 0; i < 2 && i < blocksContainer2D.size(); ++i) {
        blockShow2D.push_back(blocksContainer2D[i]);
    }
}
