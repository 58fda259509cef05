#include "platform/engine/ui/CanvasWalker.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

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

// What a component is to the walk. The walk visits every component of every object each frame,
// so one cached answer per dynamic type replaces a type test for each role.
enum Role : uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8 };

uint8_t RolesOf(Component* c) {
    static std::unordered_map<const std::type_info*, uint8_t> roles;  // main thread only
    auto [it, inserted] = roles.try_emplace(&typeid(*c), uint8_t{0});
    if (inserted) {
        it->second = static_cast<uint8_t>((dynamic_cast<Canvas*>(c) ? kCanvas : 0) |
                                          (dynamic_cast<CanvasGroup*>(c) ? kGroup : 0) |
                                          (dynamic_cast<RectMask2D*>(c) ? kMask : 0) |
                                          (dynamic_cast<Graphic*>(c) ? kGraphic : 0));
    }
    return it->second;
}

void ApplyGroup(const CanvasGroup& g, WalkState& s) {
    if (g.ignoreParentGroups()) {
        s.alpha = g.alpha();
        s.interactable = g.interactable();
        s.blocksRaycasts = g.blocksRaycasts();
    } else {
        s.alpha *= g.alpha();
        s.interactable = s.interactable && g.interactable();
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts();
    }
}

void ApplyMask(const RectMask2D& m, WalkState& s) {
    const Rect r = m.canvasRect();
    s.clip = s.clipped ? Intersect(s.clip, r) : r;
    s.clipped = true;
}

void Apply(const GameObject& go, WalkState& s) {
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (!c->IsAlive() || !c->enabled()) continue;
        const uint8_t roles = RolesOf(c);
        if (roles & kGroup) {
            ApplyGroup(*static_cast<CanvasGroup*>(c), s);
        } else if (roles & kMask) {
            ApplyMask(*static_cast<RectMask2D*>(c), s);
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
    std::vector<Graphic*> graphics;  // of the object being walked

    void Walk(const Transform& t, WalkState s, bool isBatchRoot) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        // One pass over the components: a canvas of its own (drawn with its own sorting order),
        // the groups and masks in their order, the graphics to give out once all are applied
        // (given out before the children are walked, so one list serves every object).
        graphics.clear();
        for (const auto& owned : go.components()) {
            Component* c = owned.get();
            if (!c->IsAlive()) continue;
            const uint8_t roles = RolesOf(c);
            if (!roles || !c->enabled()) continue;
            if ((roles & kCanvas) && !isBatchRoot &&
                static_cast<const Canvas*>(c)->overrideSorting()) {
                return;
            }
            if (roles & kGroup) ApplyGroup(*static_cast<CanvasGroup*>(c), s);
            if (roles & kMask) ApplyMask(*static_cast<RectMask2D*>(c), s);
            if (roles & kGraphic) graphics.push_back(static_cast<Graphic*>(c));
        }
        if (purpose == WalkPurpose::Drawing && s.alpha <= 0) return;
        if (purpose == WalkPurpose::Raycasting && !s.blocksRaycasts) return;
        for (Graphic* g : graphics) {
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
    Walker walker{purpose, nullptr, out, {}};
    for (Canvas* c : canvases) {
        walker.canvas = c;
        walker.Walk(c->transform(), Inherited(*c), true);
    }
}

}  // namespace platform::UI
