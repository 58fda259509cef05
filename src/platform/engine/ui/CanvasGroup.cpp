/*
 * Combines the settings of the enabled groups on an object and its ancestors, with one upward walk
 * shared by the three queries. With no group found, alpha is 1 and both flags are true.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/ComponentCast.h"
#include "platform/engine/GameObject.h"

namespace platform::UI {
namespace {

// Calls visit(group) for each enabled group from the object upwards, stopping after one that
// ignores its parents, or when visit returns false.
template <class F>
void ForEachGroup(const GameObject& go, F&& visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            CanvasGroup* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            // Returning leaves both loops, so later groups on the same object are skipped too.
            if (!visit(*g) || g->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float alpha = 1.f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Alphas of 0.5 here and 0.5 on the parent give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        result = result && g.interactable();
        // One false settles the answer, so the walk can stop.
        return result;
    });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        result = result && g.blocksRaycasts();
        return result;
    });
    return result;
}

}  // namespace platform::UI
