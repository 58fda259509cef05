#pragma once
// Turns this frame's pointer into UI events. At the start of each frame (after input) it lays out
// the root canvases, raycasts the pointer against the graphics that are raycast targets (topmost =
// drawn last, across canvases by sorting order), skipping subtrees whose CanvasGroups do not block
// raycasts and points clipped away by a RectMask2D, and sends the events to the handlers found on
// the hit object or its nearest ancestor. What lies under the pointer is looked for again when the
// pointer moves or something turns on or off, not every frame.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/PointerEventData.h"

namespace platform::UI {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it belongs to
    int depth = 0;         // draw position; higher is drawn later
};

class EventSystem : public WorldSystem {
  public:
    // The event system of the current world (made on first use).
    static EventSystem* current();

    void OnFrameStart() override;

    // True when the current (or the last) press began over an element that blocks raycasts: a
    // touch on a popup or a button must not also reach the scene behind it.
    bool IsPointerOverGameObject() const { return pressOverUI_; }
    // Every hit at the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The topmost hit object at the point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;

    GameObject* currentSelected() const { return selected_.get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* go);

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const PointerEventData& pointer() const { return data_; }

  private:
    void ProcessPress();
    void ProcessMove();
    void ProcessRelease(bool canceled);
    void ProcessHover(Vector2 position);
    void ProcessScroll(Vector2 position, float scroll);
    void CancelPress();

    PointerEventData data_;
    Ref<GameObject> selected_;
    bool pressActive_ = false;
    bool pressOverUI_ = false;
    bool hasHoverPosition_ = false;
    Vector2 hoverPosition_;
    uint64_t hoverActivity_ = 0;  // the world's activity version the hover was found at
    float dragThreshold_ = 10.f;
    bool enabled_ = true;
};

}  // namespace platform::UI
