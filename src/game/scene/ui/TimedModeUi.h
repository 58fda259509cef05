#pragma once

struct InterfaceContext;

// The timed mode's objects: the time bar along the top of the board (a rounded track with a
// glowing fill and a spark at its end) and, at the bar's left end, the hourglass the time tokens
// fly to. Both show only while a timed game is on screen.
class TimedModeUi {
  public:
    static constexpr float kBarHeight = 40;

    static void Build(InterfaceContext& context);
};
