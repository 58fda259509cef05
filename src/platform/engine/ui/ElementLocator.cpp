/*
 * Turns an object name into a screen point and a verdict on whether a press there would arrive.
 * LocateElement gathers the matching active objects, parents before children, and Locate measures
 * them one at a time until one proves reachable. The world must be current and its root canvases
 * laid out before that, because the raycast works on the current world and the corners come from
 * the layout.
 */
#include "platform/engine/ui/ElementLocator.h"

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"

namespace platform::UI {
namespace {

void Collect(GameObject& go, std::string_view name, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.name() == name) out.push_back(&go);
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), name, out);
}

std::optional<ElementLocation> Locate(GameObject& go, const EventSystem& events) {
    ElementLocation loc;
    loc.object = &go;
    if (go.transform().isRect() && go.GetComponentInParent<Canvas>()) {
        Vector3 c[4];
        go.transform().GetWorldCorners(c);
        // Half the sum of two opposite corners is the centre: (100, 50) and (300, 150) give (200,
        // 100).
        loc.screenCenter = ((c[0] + c[2]) * 0.5f).xy();
        GameObject* hit = events.RaycastTop(loc.screenCenter);
        loc.reachable = hit && (hit->transform().IsChildOf(&go.transform()) ||
                                go.transform().IsChildOf(&hit->transform()));
        return loc;
    }
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    loc.screenCenter = cam->WorldToScreenPoint(go.transform().position()).xy();
    // A scene object is never among the UI hits, so it counts as reachable only when the raycast
    // finds nothing.
    loc.reachable = events.RaycastTop(loc.screenCenter) == nullptr;
    return loc;
}

}  // namespace

std::optional<ElementLocation> LocateElement(World& world, std::string_view name) {
    if (World::Current() != &world) world.MakeCurrent();
    Canvas::UpdateRootCanvases(world);
    std::vector<GameObject*> found;
    for (GameObject* root : world.roots()) Collect(*root, name, found);
    const EventSystem& events = world.GetSystem<EventSystem>();
    std::optional<ElementLocation> first;
    for (GameObject* go : found) {
        std::optional<ElementLocation> loc = Locate(*go, events);
        if (!loc) continue;
        if (loc->reachable) return loc;
        if (!first) first = loc;
    }
    return first;
}

}  // namespace platform::UI
