#include "game/scene/ui/ExitPromptLayout.h"

void ExitPromptLayout::Apply() {
    const bool empty = !panel || panel->appInfos.empty();
    if (empty == collapsed_ || !card) return;
    collapsed_ = empty;
    for (const auto& object : promotion) {
        if (object) object->SetActive(!empty);
    }
    card->SetSprite(empty ? shortCard : fullCard);
    card->transform().SetSizeDelta(empty ? shortSize : fullSize);
    // The card stays centred: the top half of what it loses moves the top-anchored elements.
    const float lift = (fullSize.y - shortSize.y) * (empty ? 1.f : -1.f);
    for (const auto& t : below) {
        if (!t) continue;
        platform::Vector2 p = t->anchoredPosition();
        p.y += lift;
        t->SetAnchoredPosition(p);
    }
}
