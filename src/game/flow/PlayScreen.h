#pragma once
#include "common/framework/Screen.h"

// The screen that holds the game ("play"). Leaving it, for whatever reason, leaves the game.
class PlayScreen : public Quillon::Common::Screen {
  public:
    void Hide(bool back, bool immediate) override;
};
