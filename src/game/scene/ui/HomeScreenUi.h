#pragma once

struct InterfaceContext;

// The home screen: the title, the selected mode's best score, the play button, the mode choice
// and the round buttons around them.
class HomeScreenUi {
  public:
    static void Build(InterfaceContext& context);
};
