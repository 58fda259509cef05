#pragma once
// Base of the interactive controls. Shows its state on its target graphic: a colour tint, or a
// press that shrinks the control and eases it back. A control that is not interactable, by its own
// flag or an enclosing CanvasGroup, ignores the pointer.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Graphic.h"

namespace platform::UI {

enum class Transition { None, ColorTint, Scale };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every enclosing CanvasGroup allow interaction.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    // Scale transition: the size while pressed, relative to the resting size, and the time the
    // press and the ease back take.
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    float scaleDuration() const { return scaleDuration_; }
    void SetScaleDuration(float seconds) { scaleDuration_ = seconds; }

    SelectionState currentSelectionState() const { return state_; }
    bool isPointerDown() const { return pointerDown_; }
    // The current factor of the scale transition (1 at rest).
    float currentScaleFactor() const { return scaleFactor_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    void RefreshState(bool instant);
    bool hasSelection() const { return selected_; }

  private:
    SelectionState ComputeState() const;
    bool GroupsInteractable() const;
    void ApplyTransition(SelectionState state, bool instant);
    void StartScale(float target, bool instant);
    void StepScale(float dt);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    float pressedScale_ = 0.94f;
    float scaleDuration_ = 0.08f;

    SelectionState state_ = SelectionState::Normal;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool selected_ = false;
    mutable bool groupsInteractable_ = true;
    mutable uint64_t groupsVersion_ = 0;  // the world's activity version it was found at

    float scaleFactor_ = 1;
    float scaleFrom_ = 1;
    float scaleTo_ = 1;
    float scaleElapsed_ = 0;
    Vector3 restScale_{1, 1, 1};
};

}  // namespace platform::UI
