/*
 * Works out the backdrop's place and scale afresh from the main camera and the sprite at each
 * call, so it keeps no state of its own.
 */
#include "game/flow/BackgroundCover.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

using namespace platform;

void BackgroundCover::Apply() {
    const Camera* camera = Camera::main();
    const SpriteRenderer* picture = gameObject().GetComponent<SpriteRenderer>();
    const Sprite* sprite = picture ? picture->sprite().get() : nullptr;
    if (!camera || !sprite) return;
    const Vector2 size = sprite->bounds();
    if (size.x <= 0 || size.y <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize();
    const float viewWidth = viewHeight * camera->aspect();
    // The larger ratio covers both directions: a 4 by 4 sprite in a view 5 wide and 10 high gets
    // max(1.25, 2.5) = 2.5.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    const Vector3 at = camera->transform().position();
    Transform& t = transform();
    t.SetPosition({at.x, at.y, t.position().z});
    t.SetLocalScale({scale, scale, 1});
}
