#pragma once
#include <vector>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Texture.h"

// The world pictures of the play scene, drawn once at the pixel size one world unit (one board
// cell) has on the screen.
struct SceneArt {
    int cellPixels = 32;
    platform::SpritePtr blockNormal;  // first of the block list: the board's block picture
    platform::SpritePtr blockGrey;    // second: the greyed picture
    std::vector<platform::SpritePtr> templateBlocks;  // one colour per piece template
    std::vector<platform::SpritePtr> templateLitBlocks;
    platform::SpritePtr cell;
    platform::SpritePtr highlight;
    platform::SpritePtr hint;
    platform::SpritePtr ghostFrame;
    platform::SpritePtr boardPanel;  // covers boardPanelUnits x boardPanelUnits
    float boardPanelUnits = 10.6f;
    platform::SpritePtr background;  // covers the camera's view at one picture pixel per screen pixel

    static SceneArt Build(const ArtFactory& art, int cellPixels, int templateCount, int screenWidth,
                          int screenHeight);
};
