#pragma once
// The root of a UI tree drawn over the world. A root canvas (no Canvas above it) covers the screen:
// each frame it sets its own rectangle so that its world space is screen pixels (y up, origin at
// the bottom-left), its local units being screen pixels divided by scaleFactor(). Keep a root
// canvas at the root of the scene or under untransformed objects.
#include <vector>

#include "platform/engine/Component.h"

namespace platform::UI {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
  public:
    static constexpr float kReferencePixelsPerUnit = 100.f;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // Canvases draw in ascending sorting order, ties in hierarchy order. A nested canvas sorts on
    // its own only when it overrides sorting; otherwise it is part of its parent canvas.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;  // the outermost canvas above or at this one
    // Screen pixels per canvas unit: the root canvas's CanvasScaler factor, else 1.
    float scaleFactor() const;

    // Makes a root canvas cover the screen at its scale factor; nothing for a nested canvas.
    void UpdateRootRect();
    // Updates every root canvas of the world.
    static void UpdateRootCanvases(World& world);
    // The world's enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& EnabledCanvases(World& world);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace platform::UI
