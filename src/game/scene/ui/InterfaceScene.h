#pragma once
#include "platform/engine/World.h"

struct GameScene;

// The interface: a canvas in the game's portrait frame, the screen and popup managers, and every
// screen and popup of the game.
class InterfaceScene {
public:
    static constexpr int kCanvasOrder = 0;
    static void Build(platform::World& world, GameScene& scene);
};
