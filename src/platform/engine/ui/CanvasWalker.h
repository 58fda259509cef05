#pragma once
// The UI of a world in draw order: canvases by sorting order (ties in hierarchy order), each
// depth first with parents before children. Drawing and raycasting both follow it, so what is
// drawn on top is what the pointer hits.
#include <vector>

#include "platform/engine/Math.h"

namespace platform {
class World;
}

namespace platform::UI {

class Canvas;
class Graphic;

struct WalkedGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it is drawn with
    float alpha = 1;           // inherited CanvasGroup alpha
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    int sortingOrder = 0;
};

enum class WalkPurpose { Drawing, Raycasting };

// Enabled graphics of active objects under enabled canvases. Drawing skips subtrees whose alpha is
// 0; raycasting skips subtrees that do not block raycasts.
void WalkCanvases(World& world, WalkPurpose purpose, std::vector<WalkedGraphic>& out);

}  // namespace platform::UI
