#pragma once
// Stacks the active children of a scroll view's content from the top, one under the other, and
// makes the content as tall as the stack so the scroll view knows how far it may move.
#include "common/framework/ComponentBase.h"

class VerticalListLayout : public Quillon::Common::ComponentBase {
  public:
    float spacing = 16;
    float paddingTop = 16;
    float paddingBottom = 16;

    // Places the rows now (after a list has been rebuilt, before scrolling it).
    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};
