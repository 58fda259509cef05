#pragma once
#include "platform/engine/World.h"

class BoardContainer;
class TutorialManager;
struct SceneArt;

// The three scripted first-game steps: a row clear, a column clear, a row and a column at once.
class TutorialContent {
public:
    static void Build(platform::World& world, TutorialManager& tutorial, BoardContainer& board,
                      const SceneArt& art, platform::Transform* parent);
};
