/*
 * Holds a value, its range, a whole-number flag and a direction, and changes them through setters
 * and pointer events. SetValue() and SetValueWithoutNotify() share one private path, so code that
 * moves the slider can choose whether listeners hear of it. The fill and handle are optional parts
 * that the slider refers to and that are given to it from outside.
 */
#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the control. The fill
// rectangle is sized by its anchors and the handle placed by its anchors, inside their parents.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace platform::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    Transform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(Transform* rect);
    Transform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(Transform* rect);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

  private:
    // Both public value setters come through here and differ only in notify, so a rule placed here
    // holds for each of them.
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    bool horizontal() const;
    bool reversed() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    // Starts at the lower end of the default range 0 to 1, so a new slider is consistent before
    // any setter is called.
    float value_ = 0;
    Ref<Transform> fillRect_;
    Ref<Transform> handleRect_;
};

}  // namespace platform::UI
