#pragma once

// Connects the game-over popup to what it reaches through hooks: the publisher SDK manager's
// rating prompt and store page, and the achievements' new-achievement popup. Installed once, by
// InterfaceScene::Build after every part of the interface exists.
class GameOverHooks {
  public:
    static void Install();
};
