/*
 * Walks the children in order with a running offset y, skipping inactive rows and putting spacing
 * only between rows that are shown.
 */
#include "game/meta/VerticalListLayout.h"

#include "platform/engine/GameObject.h"

void VerticalListLayout::Rebuild() {
    platform::Transform& content = transform();
    float y = paddingTop;
    bool any = false;
    for (platform::Transform* child : content.children()) {
        const platform::GameObject& row = child->gameObject();
        if (row.isDestroyed() || !row.activeSelf()) continue;
        if (any) y += spacing;
        any = true;
        const float height = child->rect().height * child->localScale().y;
        const platform::Vector2 pivot = child->pivot();
        child->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Anchored to the top edge, a row 100 tall with pivot 0.5 at offset 16 lands at -66, which
        // puts its top at -16.
        child->SetAnchoredPosition({0, -y - height * (1 - pivot.y)});
        y += height;
    }
    y += paddingBottom;
    if (content.sizeDelta().y != y) content.SetSizeDelta({content.sizeDelta().x, y});
}
