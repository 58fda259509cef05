#pragma once

struct InterfaceContext;

// The popups of a lost game: "free_revive" (a moment of good news), "second_chance" (a countdown
// ring with the offer to watch a video) and "game_over" (the score, the best score, home and
// replay). None of them closes on the back key: each ends in a choice or on its own.
class RescuePopupsUi {
  public:
    static void Build(InterfaceContext& context);
};
