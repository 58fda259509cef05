#pragma once
struct InterfaceContext;

// The publisher SDK's face in the game: its seven dialogs in the game's popup look on an overlay
// above the game's popups (and below the notices), the modal panel under them, the promotion icon
// on the home screen, and the game's hooks into the SDK manager (more-games button, rating after
// a game over). The SDK manager and the consent manager are created with the other managers.
class SdkUi {
  public:
    static void Build(InterfaceContext& context);
};
