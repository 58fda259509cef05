#pragma once
// Implemented by components that want to hear when a moving body's collider starts or stops
// overlapping another collider on their object (or on the body's object):
//   struct Cell : Component, ITriggerHandler2D { void OnTriggerEnter2D(Collider2D&) override; };
namespace platform {

class Collider2D;

class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    // `other` is the collider on the far side of the pair.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace platform
