#pragma once
#include "platform/engine/GameObject.h"

class BoardContainer;
class GhostLine;
class PieceManager;
struct SceneArt;

// Lays out the play board (100 cells, row 0 at the bottom) and the tray under it.
class BoardBuilder {
public:
    static constexpr float kBoardCentreY = 1.2f;
    static constexpr float kTrayY = -6.1f;
    static constexpr float kSlotSpacing = 3.6f;
    // A tray slot's scale: a piece at the dealer's tray scale (24) shows at 60 % of a cell.
    static constexpr float kSlotScale = 0.6f / 24.f;

    static BoardContainer* BuildBoard(platform::World& world, const SceneArt& art, platform::Transform* parent);
    static void BuildTray(platform::World& world, PieceManager& dealer, platform::Transform* parent);
    // The ghost pieces over the board: blocks enough for three of the largest piece, and the
    // numbers of a line's steps.
    static GhostLine* BuildGhosts(platform::World& world, const SceneArt& art, BoardContainer& board);
};
