/*
 * Switches a card between its full and short forms, shifting the elements beneath to match.
 */
#include "game/scene/ui/CollapsingCard.h"

void CollapsingCard::Apply() {
    const bool wanted = collapse && collapse();
    // Only a change gets through: the shift of `below` is relative and would add up if repeated.
    if (wanted == collapsed_ || !card) return;
    collapsed_ = wanted;
    for (const auto& object : part) {
        if (object) object->SetActive(!wanted);
    }
    card->SetSprite(wanted ? shortCard : fullCard);
    card->transform().SetSizeDelta(wanted ? shortSize : fullSize);
    const float lift = (fullSize.y - shortSize.y) * (wanted ? 1.f : -1.f);
    for (const auto& t : below) {
        if (!t) continue;
        platform::Vector2 p = t->anchoredPosition();
        p.y += lift;
        t->SetAnchoredPosition(p);
    }
}
