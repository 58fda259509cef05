#pragma once
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/ComponentBase.h"
#include "game/rules/Game.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

class BlockBoard;

// The board: its cells in row-major order, world-to-grid conversion, the scale at which a dragged
// piece matches the cells, and the three whole-board routines.
//
// Axes: `x` is a cell's row (0 the floor, growing upwards on screen) and `y` its column (0 the
// left); `width` is the number of rows, `height` the number of columns. The cells show the rules'
// board (ShowRules); the routines only animate between two states the rules reached.
class BoardContainer : public Quillon::Common::ComponentBase, public UsesGameContext {
public:
    int width = 10;   // rows
    int height = 10;  // columns; stride of `blocks`
    std::vector<platform::Ref<BlockBoard>> blocks;
    std::vector<platform::Ref<BlockBoard>> allBlocksInBoard;
    float blockScale = 0;
    platform::Ref<platform::GameObject> placeBlockPoint;
    platform::Prefab blockTemplate;
    platform::Ref<platform::Animation> shake;
    bool shakeAllowed = true;  // off with reduced motion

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
    BlockBoard* CellAt(int index) const;

    platform::Routine SetBlockScale();
    // Animates a fall the rules made: after 0.4 s each column drops to the floor, one block every
    // 0.01 s, and 0.1 s after the last column the play controller shows the rows it cleared.
    platform::Routine BlocksFall(rules::Outcome fall);
    bool IsFalling() const { return falling_; }
    platform::Routine GameOver();
    void ShakeBoard();
    void Reset();
    std::vector<BlockBoard*> BlocksHasChild() const;
    void SetBlockImage(const platform::SpritePtr& image);
    // Takes back the greying of the game-over sweep: each occupied cell shows its piece's colour.
    void RestoreBlockImages(const platform::SpritePtr& normal);
    BlockBoard* VisibleBlock(int index, bool visible);

    // Every cell as the rules hold it: a block in the colour of the piece that filled it, or none.
    void ShowRules(const rules::Game& game);
    // A block in the colour of template `piece` (-1: the plain picture) on cell `index`.
    void ShowCell(int index, int piece);
    // The cells whose shown block differs from the rules' board (previews aside).
    std::vector<int> CellsOutOfStep(const rules::Game& game) const;
    // What every cell shows now, to be shown again after the board has shown another game for a
    // while (the look back, a replay).
    struct ShownCell {
        bool block = false;
        platform::SpritePtr picture;
    };
    std::vector<ShownCell> Snapshot() const;
    void Restore(const std::vector<ShownCell>& cells);

private:
    bool falling_ = false;
};
