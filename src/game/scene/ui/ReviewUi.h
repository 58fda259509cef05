#pragma once
// The parts of the game-over card that act on the board: the look back's lesson (its sentence
// over the board while the player holds outside the card) and the replay of "Watch again" (a tap
// anywhere skips it). Both live beside the card, not in it, as the card is out of sight then.
struct InterfaceContext;
class GameOverPopup;
class LookBackListener;

class ReviewUi {
  public:
    static void Build(InterfaceContext& context, GameOverPopup& popup, LookBackListener& lookBack);
};
