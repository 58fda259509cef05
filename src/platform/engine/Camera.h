#pragma once
// An orthographic view of the world: its transform's position is the centre of the view, and
// orthographicSize is half the visible height in world units. Screen points are pixels, y up from
// the bottom-left; viewport points run 0..1 over the screen.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace platform {

class Camera : public Component {
  public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool orthographic() const { return true; }

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;  // screen width / height
    float pixelWidth() const;
    float pixelHeight() const;
    // The visible part of the world.
    Rect worldRect() const;
    // World units to screen pixels (depth ignored).
    Affine2D worldToScreenMatrix() const;

    // z of a screen point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    float unitsPerPixel() const;

    float orthographicSize_ = 5.f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    float depth_ = 0;
};

}  // namespace platform
