#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

class BlockBoard;

// The board: its cells in row-major order, world-to-grid conversion, the scale at which a dragged
// piece matches the cells, and the three whole-board routines.
class BoardContainer : public Quillon::Common::ComponentBase {
public:
    int width = 10;   // rows
    int height = 10;  // columns; stride of `blocks`
    std::vector<platform::Ref<BlockBoard>> blocks;
    std::vector<platform::Ref<BlockBoard>> allBlocksInBoard;
    float blockScale = 0;
    platform::Ref<platform::GameObject> placeBlockPoint;
    platform::Prefab blockTemplate;
    platform::Ref<platform::Animation> shake;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const std::vector<platform::Ref<BlockBoard>>& GetBlocks() const { return blocks; }
    const std::vector<platform::Ref<BlockBoard>>& GetAllBlocks() const { return allBlocksInBoard; }
    float GetBlockScale() const { return blockScale; }

    float CellWidth() const;
    float CellHeight() const;
    int GetBoardX(platform::Vector3 position) const;
    int GetBoardY(platform::Vector3 position) const;
    BlockBoard* GetBlockByXY(int x, int y) const;

    platform::Routine SetBlockScale();
    platform::Routine BlocksFall();
    platform::Routine GameOver();
    void ShakeBoard();
    void Reset();
    std::vector<BlockBoard*> BlocksHasChild() const;
    void SetBlockImage(const platform::SpritePtr& image);
    // Takes back the greying of the game-over sweep: each occupied cell shows its piece's colour.
    void RestoreBlockImages(const platform::SpritePtr& normal);
    BlockBoard* VisibleBlock(int index, bool visible);
};
