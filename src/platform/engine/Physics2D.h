#pragma once
// The world's 2D physics: integrates the bodies on every fixed step, then looks for overlaps that
// began or ended and tells the trigger handlers (ITriggerHandler2D). Only pairs with at least one
// moving (dynamic or kinematic) body are checked; colliders under the same body never pair.
//
// Order of colliders: the order in which they were added to their objects (AddComponent order,
// whatever the hierarchy). The last one added counts as topmost, so OverlapPoint returns the last
// added match.
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/World.h"

namespace platform {

class Physics2D : public WorldSystem {
  public:
    Vector2 gravity{0, -9.81f};

    // Queries of the current world. A collider matches when it is enabled, its object is active,
    // the object's layer bit is set in layerMask and the point lies inside it (or on its edge).
    // Triggers match too.
    static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = -1);
    // Topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, int layerMask = -1);

    // The same queries on this world.
    Collider2D* Overlap(Vector2 worldPoint, int layerMask = -1) const;
    std::vector<Collider2D*> OverlapAll(Vector2 worldPoint, int layerMask = -1) const;

    // Colliders and bodies join when they awake and leave when destroyed.
    void Add(Collider2D* collider);
    void Add(Rigidbody2D* body);

    void OnFixedStep() override;

  private:
    template <class T>
    struct Member {
        int id = 0;  // instance id: the order of creation
        Ref<T> ref;
    };
    struct Contact {
        Ref<Collider2D> a, b;
        int idA = 0, idB = 0;  // instance ids, a's the smaller
    };
    void Prune();
    void StepBodies();
    void UpdateContacts();
    bool AnyMovingBody() const;
    static bool Contains(const std::vector<Contact>& list, const Contact& c);
    static void Notify(Collider2D& self, Collider2D& other, bool enter);

    std::vector<Member<Collider2D>> colliders_;  // in order of creation
    std::vector<Member<Rigidbody2D>> bodies_;    // in order of creation
    std::vector<Contact> contacts_;
};

}  // namespace platform
