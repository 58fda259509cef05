#pragma once

struct InterfaceContext;

// What tells a new player how to play: one line over the board for each tutorial step, and the
// screen with the rule of the timed and the bomb mode before their first game ("mode_intro").
class GuideUi {
  public:
    static void Build(InterfaceContext& context);

  private:
    static void BuildTutorialHint(InterfaceContext& context);
    static void BuildModeIntro(InterfaceContext& context);
};
