/*
 * Picks a block's colour from its cycle by piece id; with 8 colours, -1 wraps to 7 and 8 to 0.
 */
#include "game/scene/art/Theme.h"

platform::Color Theme::BlockColor(int pieceId) const {
    const int n = static_cast<int>(blockCycle.size());
    return blockCycle[static_cast<size_t>(((pieceId % n) + n) % n)];
}

platform::Color Theme::SafeBlockColor(int pieceId) const {
    const int n = static_cast<int>(safeBlockCycle.size());
    return safeBlockCycle[static_cast<size_t>(((pieceId % n) + n) % n)];
}
