#pragma once

struct InterfaceContext;

// The play screen: a transparent layer over the world board with the scores at the top and the
// home and settings buttons in its corners.
class PlayScreenUi {
  public:
    static void Build(InterfaceContext& context);
};
