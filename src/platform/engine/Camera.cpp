/*
 * Converts between world, screen and viewport points and finds the main camera among the enabled
 * ones. The scale comes from the visible height over the screen height, and the width follows from
 * the aspect, so a wider screen shows more of the world. Conversions between world and viewport go
 * through screen points. Only the camera's position is used, not its rotation or scale.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"

namespace platform {

namespace {
// The world's enabled cameras, so that finding the main one does not scan every component.
struct CameraRegistry : WorldSystem {
    // In the order they were enabled, which decides between several that qualify in main().
    std::vector<Camera*> cameras;
};
}  // namespace

void Camera::OnEnable() { gameObject().world().GetSystem<CameraRegistry>().cameras.push_back(this); }

// main() follows these plain pointers, so a camera must leave the list when disabled.
void Camera::OnDisable() { std::erase(gameObject().world().GetSystem<CameraRegistry>().cameras, this); }

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : world->GetSystem<CameraRegistry>().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width());
}
float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height());
}

float Camera::aspect() const {
    const float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1.f;
}

float Camera::unitsPerPixel() const {
    const float h = pixelHeight();
    // With size 5 and a screen 1000 pixels high, one pixel covers 0.01 units.
    return h > 0 ? 2.f * orthographicSize_ / h : 0.f;
}

Rect Camera::worldRect() const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize_;
    const float halfW = halfH * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Affine2D Camera::worldToScreenMatrix() const {
    const float upp = unitsPerPixel();
    // A screen without height gives scale 0 instead of a division by zero.
    const float k = upp > 0 ? 1.f / upp : 0.f;
    const Vector3 c = transform().position();
    Affine2D m;
    m.a = k;
    m.d = k;
    // Puts the camera's position at mid-screen: at 100 pixels per unit, width 800 and camera x 2,
    // tx is 200 and world x 3 lands on 500.
    m.tx = pixelWidth() / 2 - c.x * k;
    m.ty = pixelHeight() / 2 - c.y * k;
    // Makes z relative to the camera; ScreenToWorldPoint adds the camera's z back.
    m.tz = -c.z;
    return m;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return worldToScreenMatrix().Apply(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float upp = unitsPerPixel();
    const Vector3 c = transform().position();
    return {c.x + (screen.x - pixelWidth() / 2) * upp, c.y + (screen.y - pixelHeight() / 2) * upp,
            c.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float w = pixelWidth(), h = pixelHeight();
    return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace platform
