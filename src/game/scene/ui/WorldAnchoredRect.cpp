/*
 * Projects two world points to screen pixels each frame, shifts both down by one shared amount,
 * and turns them into the parent's local space to set the rectangle's width and centre; its height
 * and depth stay as they were.
 */
#include "game/scene/ui/WorldAnchoredRect.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

using namespace platform;

void WorldAnchoredRect::Apply() {
    Camera* camera = Camera::main();
    Transform* parent = transform().parent();
    if (!camera || !parent) return;
    Vector3 a = camera->WorldToScreenPoint(left);
    Vector3 b = camera->WorldToScreenPoint(right);
    // Points at y = 400 and 600 with a share of 0.5 both drop by 250, so their slope is kept.
    const float down = ((a.y + b.y) * 0.5f) * towardsScreenBottom;  // the screen's bottom is y = 0
    a.y -= down;
    b.y -= down;
    const Vector3 localA = parent->InverseTransformPoint(a);
    const Vector3 localB = parent->InverseTransformPoint(b);
    Transform& t = transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetSizeDelta({localB.x - localA.x, t.sizeDelta().y});
    const Vector3 mid = (localA + localB) * 0.5f;
    t.SetLocalPosition({mid.x, mid.y, t.localPosition().z});
}
