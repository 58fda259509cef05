#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"

// Keeps an interface rectangle over a stretch of the world, so that it stays with the board
// whatever the window's shape: centred between two world points, as wide as they are apart on
// the screen. `towardsScreenBottom` moves it that share of the way down to the screen's bottom
// edge (0 stays at the points, 1 sits on the edge).
class WorldAnchoredRect : public Quillon::Common::ComponentBase {
  public:
    platform::Vector3 left;
    platform::Vector3 right;
    float towardsScreenBottom = 0;

    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
