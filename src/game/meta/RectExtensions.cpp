/*
 * Measures a transform in world units, so that rectangles under different parents can be compared,
 * as RankPopup::Update does.
 */
#include "game/meta/RectExtensions.h"

platform::Rect RectExtensions::GetWorldRect(const platform::Transform& rectTransform) {
    platform::Vector3 corners[4];
    rectTransform.GetWorldCorners(corners);
    const platform::Rect local = rectTransform.rect();
    const platform::Vector3 scale = rectTransform.lossyScale();
    return {corners[0].x, corners[0].y, local.width * scale.x, local.height * scale.y};
}
