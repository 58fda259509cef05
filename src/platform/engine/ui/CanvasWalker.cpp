#include "platform/engine/ui/CanvasWalker.h"

#include <algorithm>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"

namespace platform::UI {
namespace {

struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Apply(const GameObject& go, WalkState& s) {
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* g = ComponentCast<CanvasGroup>(c)) {
            if (g->ignoreParentGroups()) {
                s.alpha = g->alpha();
                s.interactable = g->interactable();
                s.blocksRaycasts = g->blocksRaycasts();
            } else {
                s.alpha *= g->alpha();
                s.interactable = s.interactable && g->interactable();
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            }
        } else if (auto* m = ComponentCast<RectMask2D>(c)) {
            const Rect r = m->canvasRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
    }
}

// The state a canvas inherits from the objects above it.
WalkState Inherited(const Canvas& canvas) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    WalkState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) Apply(**it, s);
    return s;
}

bool IsBatch(const GameObject& go, bool insideCanvas) {
    const Canvas* c = FindComponent<Canvas>(go);
    return c && c->enabled() && (!insideCanvas || c->overrideSorting());
}

// A canvas is drawn as a batch of its own unless an enabled canvas above it takes it in.
bool IsBatchRoot(const Canvas& canvas) {
    if (canvas.overrideSorting()) return true;
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (const Canvas* c = FindComponent<Canvas>(t->gameObject()); c && c->enabled()) {
            return false;
        }
    }
    return true;
}

// Sibling positions from the root down: comparing two of them compares hierarchy order.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* at = &t; at; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The batches in hierarchy order.
std::vector<Canvas*> BatchCanvases(World& world) {
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : Canvas::EnabledCanvases(world)) {
        if (IsBatchRoot(*c)) found.emplace_back(HierarchyPath(c->transform()), c);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (auto& [path, c] : found) out.push_back(c);
    return out;
}

struct Walker {
    WalkPurpose purpose;
    Canvas* canvas;
    std::vector<WalkedGraphic>& out;

    void Walk(const Transform& t, WalkState s, bool isBatchRoot) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        if (!isBatchRoot && IsBatch(go, true)) return;  // drawn with its own sorting order
        Apply(go, s);
        if (purpose == WalkPurpose::Drawing && s.alpha <= 0) return;
        if (purpose == WalkPurpose::Raycasting && !s.blocksRaycasts) return;
        for (const auto& owned : go.components()) {
            auto* g = ComponentCast<Graphic>(owned.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            out.push_back({g, canvas, s.alpha, s.interactable, s.blocksRaycasts, s.clipped, s.clip,
                           canvas->sortingOrder()});
        }
        for (const Transform* child : t.children()) Walk(*child, s, false);
    }
};

}  // namespace

void WalkCanvases(World& world, WalkPurpose purpose, std::vector<WalkedGraphic>& out) {
    std::vector<Canvas*> canvases = BatchCanvases(world);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    for (Canvas* c : canvases) {
        Walker walker{purpose, c, out};
        walker.Walk(c->transform(), Inherited(*c), true);
    }
}

}  // namespace platform::UI
