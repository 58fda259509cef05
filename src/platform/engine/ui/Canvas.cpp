#include "platform/engine/ui/Canvas.h"

#include "platform/engine/ComponentCast.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"

namespace platform::UI {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (FindComponent<Canvas>(t->gameObject())) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = FindComponent<Canvas>(t->gameObject())) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = FindComponent<CanvasScaler>(root->gameObject());
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    if (!t.isRect()) t.MakeRect();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    float s = scaleFactor();
    if (!(s > 0)) s = 1.f;
    const RectData& r = t.rectData();
    const Vector2 centre{w / 2, h / 2};
    const Vector2 size{w / s, h / s};
    // Only touch the transform on a change, so its cached world values stay valid.
    if (r.anchoredPosition != centre) t.SetAnchoredPosition(centre);
    if (r.sizeDelta != size) t.SetSizeDelta(size);
    if (r.pivot != Vector2{0.5f, 0.5f}) t.SetPivot({0.5f, 0.5f});
    if (r.anchorMin != Vector2{0, 0} || r.anchorMax != Vector2{0, 0}) t.SetAnchors({0, 0}, {0, 0});
    const Vector3 scale{s, s, 1};
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localEulerAngles() != Vector3{}) t.SetLocalEulerAngles({});
}

namespace {
// The world keeps its enabled canvases, so finding them does not walk the scene.
struct CanvasRegistry : WorldSystem {
    std::vector<Canvas*> canvases;
};
}  // namespace

const std::vector<Canvas*>& Canvas::EnabledCanvases(World& world) {
    return world.GetSystem<CanvasRegistry>().canvases;
}

void Canvas::UpdateRootCanvases(World& world) {
    // Each root canvas sets only its own rectangle, so the order does not matter.
    for (Canvas* c : EnabledCanvases(world)) c->UpdateRootRect();
}

void Canvas::Awake() {
    if (!transform().isRect()) transform().MakeRect();
    gameObject().world().GetSystem<EventSystem>();  // a canvas needs someone to deliver its events
}

void Canvas::OnEnable() {
    gameObject().world().GetSystem<CanvasRegistry>().canvases.push_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    std::erase(gameObject().world().GetSystem<CanvasRegistry>().canvases, this);
}

}  // namespace platform::UI
