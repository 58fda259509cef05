#pragma once

struct InterfaceContext;

// The bomb mode's scene data: the template of a bomb lying on a cell (the bomb picture with its
// countdown, and a red pulse that shows from three placements left), handed to the effect pools.
class BombModeUi {
  public:
    static void Build(InterfaceContext& context);
};
