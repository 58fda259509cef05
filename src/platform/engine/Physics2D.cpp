/*
 * Answers point queries against registered colliders and, on each fixed step, moves the bodies and
 * tells trigger handlers which overlaps began or ended. Both member lists are sorted by instance
 * id and hold references that can become empty, so they are tested before use. The step order
 * matters: dead entries are pruned, bodies move, and only then are the new overlaps compared with
 * contacts_, which holds the result of the previous comparison. Overlaps are reported here, not
 * resolved.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>

#include "platform/engine/ITriggerHandler2D.h"

namespace platform {
namespace {
// The range test comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined. Layer 3 matches a mask of 8, as 8 >> 3 leaves bit 0 set.
bool InMask(const GameObject& go, int layerMask) {
    const int layer = go.layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

struct Candidate {
    Collider2D* collider;
    Shape2D shape;
    const Rigidbody2D* body;
    bool moving;
};

// Keeps the list sorted by id and ignores an id that is already there, so registering a member
// twice is harmless.
template <class M>
void InsertByCreation(std::vector<M>& list, M member) {
    auto at = std::lower_bound(list.begin(), list.end(), member.id,
                               [](const M& m, int id) { return m.id < id; });
    if (at != list.end() && at->id == member.id) return;
    list.insert(at, std::move(member));
}

Physics2D* CurrentPhysics() {
    World* world = World::Current();
    return world ? &world->GetSystem<Physics2D>() : nullptr;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, int layerMask) {
    Physics2D* physics = CurrentPhysics();
    return physics ? physics->Overlap(worldPoint, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint, int layerMask) {
    Physics2D* physics = CurrentPhysics();
    return physics ? physics->OverlapAll(worldPoint, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::Overlap(Vector2 worldPoint, int layerMask) const {
    // Walking backwards makes the collider with the highest instance id win where several overlap.
    // OverlapAll uses the same order, so its first hit is the one returned here.
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        Collider2D* c = it->ref.get();
        if (c && c->isQueryable() && InMask(c->gameObject(), layerMask) &&
            c->OverlapPoint(worldPoint)) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapAll(Vector2 worldPoint, int layerMask) const {
    std::vector<Collider2D*> hits;
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        Collider2D* c = it->ref.get();
        if (c && c->isQueryable() && InMask(c->gameObject(), layerMask) &&
            c->OverlapPoint(worldPoint)) {
            hits.push_back(c);
        }
    }
    return hits;
}

void Physics2D::Add(Collider2D* collider) {
    InsertByCreation(colliders_, Member<Collider2D>{collider->GetInstanceID(), collider});
}

void Physics2D::Add(Rigidbody2D* body) {
    InsertByCreation(bodies_, Member<Rigidbody2D>{body->GetInstanceID(), body});
}

void Physics2D::Prune() {
    std::erase_if(colliders_, [](const Member<Collider2D>& m) { return !m.ref; });
    std::erase_if(bodies_, [](const Member<Rigidbody2D>& m) { return !m.ref; });
}

void Physics2D::OnFixedStep() {
    Prune();
    StepBodies();
    UpdateContacts();
}

void Physics2D::StepBodies() {
    const float dt = Time::fixedDeltaTime();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* body = bodies_[i].ref.get();
        if (body && body->isActiveAndEnabled()) body->Step(dt, gravity);
    }
}

bool Physics2D::AnyMovingBody() const {
    for (const auto& m : bodies_) {
        const Rigidbody2D* body = m.ref.get();
        if (body && body->isActiveAndEnabled() && body->isMoving()) return true;
    }
    return false;
}

void Physics2D::UpdateContacts() {
    // Only pairs with a moving body can touch: with none and no contact to end, nothing changes.
    if (contacts_.empty() && !AnyMovingBody()) return;
    std::vector<Candidate> live;
    // Indices into `live`, which follows the id order of colliders_. Only these start a row of
    // tests below, so a pair counts as touching only while at least one side has an enabled,
    // moving body.
    std::vector<size_t> moving;
    for (const auto& m : colliders_) {
        Collider2D* c = m.ref.get();
        if (!c || !c->isQueryable()) continue;
        const Rigidbody2D* body = c->attachedRigidbody();
        const bool movingBody = body && body->isActiveAndEnabled() && body->isMoving();
        if (movingBody) moving.push_back(live.size());
        live.push_back({c, c->worldShape(), body, movingBody});
    }
    std::vector<Contact> now;
    for (size_t i : moving) {
        const Candidate& a = live[i];
        for (size_t j = 0; j < live.size(); ++j) {
            const Candidate& b = live[j];
            // With three colliders of which 0 and 2 move, the row for 0 tests 1 and 2, and the row
            // for 2 skips 0 and tests 1.
            if (j == i || (b.moving && j < i)) continue;  // a moving pair is seen once
            // Colliders carried by the same body do not touch each other. `a` has a body by
            // construction, so two colliders without one are not mistaken for a match.
            if (a.body == b.body) continue;
            if (!Shape2D::Overlap(a.shape, b.shape)) continue;
            // The lower id goes first whichever side was moving, so a pair has the same key in
            // every step and Contains can compare the ids position by position.
            Collider2D* lo = i < j ? a.collider : b.collider;
            Collider2D* hi = i < j ? b.collider : a.collider;
            now.push_back({lo, hi, lo->GetInstanceID(), hi->GetInstanceID()});
        }
    }
    // A pair found in both lists appears in neither of these, so a lasting overlap causes no
    // callbacks. A collider that is no longer queryable was left out of `live`, so its pairs land
    // in `ended`.
    std::vector<Contact> ended, began;
    for (const Contact& c : contacts_) {
        if (!Contains(now, c)) ended.push_back(c);
    }
    for (const Contact& c : now) {
        if (!Contains(contacts_, c)) began.push_back(c);
    }
    // Stored before any callback runs; the loops below walk local lists, so they do not depend on
    // contacts_ while handlers run.
    contacts_ = std::move(now);
    // Handlers may destroy or switch off colliders: every call checks that both sides still exist.
    // A pair whose collider was destroyed ends without a callback.
    for (const Contact& c : ended) {
        if (c.a && c.b) Notify(*c.a, *c.b, false);
        if (c.a && c.b) Notify(*c.b, *c.a, false);
    }
    for (const Contact& c : began) {
        if (c.a && c.b) Notify(*c.a, *c.b, true);
        if (c.a && c.b) Notify(*c.b, *c.a, true);
    }
}

bool Physics2D::Contains(const std::vector<Contact>& list, const Contact& c) {
    for (const Contact& x : list) {
        if (x.idA == c.idA && x.idB == c.idB) return true;
    }
    return false;
}

void Physics2D::Notify(Collider2D& self, Collider2D& other, bool enter) {
    // The collider's own object hears it, and the object of the body that carries it.
    std::vector<GameObject*> listeners{&self.gameObject()};
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != listeners[0]) {
        listeners.push_back(&body->gameObject());
    }
    // Handlers are collected before the first one is called, because a callback that adds or
    // removes components could invalidate a walk over components().
    std::vector<Ref<Component>> handlers;
    for (GameObject* go : listeners) {
        for (const auto& c : go->components()) {
            if (dynamic_cast<ITriggerHandler2D*>(c.get())) handlers.emplace_back(c.get());
        }
    }
    Ref<Collider2D> otherRef(&other);
    Ref<Collider2D> selfRef(&self);
    for (const Ref<Component>& h : handlers) {
        // Tested again for each handler, since an earlier one may have destroyed or disabled this
        // handler or destroyed either collider. The cast below succeeds because only components
        // that passed it were collected.
        if (!h || !otherRef || !selfRef || !h->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<ITriggerHandler2D*>(h.get());
        if (enter)
            handler->OnTriggerEnter2D(other);
        else
            handler->OnTriggerExit2D(other);
    }
}

}  // namespace platform
