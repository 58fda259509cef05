#pragma once
// A viewport over a larger content rectangle, moved by dragging (it takes drags that start on its
// children) and by the wheel, with inertia and an elastic or clamped edge. The content must be a
// child of the viewport (or of the scroll rect when it has no viewport).
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace platform::UI {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    Transform* content() const { return content_.get(); }
    void SetContent(Transform* content) { content_ = content; }
    // The visible area; the scroll rect's own rectangle when unset.
    Transform* viewport() const { return viewport_ ? viewport_.get() : &transform(); }
    void SetViewport(Transform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Elastic: the time the content takes to spring back, seconds.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // The share of velocity left after one second of coasting.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units moved per wheel notch.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    // Canvas units per second, of the content.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 shows the left (bottom) edge of the content, 1 the right (top) edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to be back within the allowed range, after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 LocalCursor(Vector2 screen) const;
    void NotifyIfMoved();

    Ref<Transform> content_;
    Ref<Transform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 20.f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrevPosition_ = false;
    Vector2 lastNotified_{-1e9f, -1e9f};
};

}  // namespace platform::UI
