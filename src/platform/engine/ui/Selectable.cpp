/*
 * Turns pointer, selection and interactability changes into one visual state and shows it as a
 * tint or a scale. The event handlers only set flags and call RefreshState, which ranks the flags
 * through ComputeState and passes a changed state to ApplyTransition. Update repeats the check
 * each frame for changes that arrive without an event, and advances a running scale animation.
 * Disabling the component bypasses the ranking and puts the visuals back to Normal at once.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace platform::UI {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A press does not survive the switch, so the control does not come back as Pressed when it is
    // made interactable again.
    if (!value) pointerDown_ = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsAlive() && GroupsInteractable();
}

// Asked every frame by Update: the walk up the hierarchy runs again only when the world's
// activity changed (groups' settings, the hierarchy, what is on).
bool Selectable::GroupsInteractable() const {
    const uint64_t version = gameObject().world().activityVersion();
    if (version != groupsVersion_) {
        groupsInteractable_ = CanvasGroup::EffectiveInteractable(gameObject());
        groupsVersion_ = version;
    }
    return groupsInteractable_;
}

void Selectable::SetTransition(Transition t) {
    if (transition_ == t) return;
    // Must run before transition_ changes, since ApplyTransition acts only on the current kind; a
    // control switched while pressed would otherwise stay shrunk or tinted.
    ApplyTransition(SelectionState::Normal, true);  // undo the old transition's effect
    transition_ = t;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshState(true);
}

// Passing null makes RefreshState fall back to the Graphic on the same object.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    RefreshState(true);
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // Interactability is not asked here: a release ends a press that was accepted and ignores one
    // that was refused.
    if (!pointerDown_) return;
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    // Tracked even while not interactable, so the highlight is right as soon as the control is
    // usable again.
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    RefreshState(false);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    // A disabled control is left at rest, not stuck half pressed.
    if (scaleFactor_ != 1) StartScale(1, true);
    // Set directly because ComputeState could still answer Selected or Disabled; selected_ itself
    // is kept, and OnEnable shows it again.
    state_ = SelectionState::Normal;
    ApplyTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Enclosing CanvasGroups can change interactability without telling anyone.
    if (ComputeState() != state_) {
        // Drops the press for good, so it does not resume when the group allows interaction again.
        if (!IsInteractable()) pointerDown_ = false;
        RefreshState(false);
    }
    if (scaleFactor_ != scaleTo_) StepScale(Time::unscaledDeltaTime());
}

// The order is the priority. A press outranks the pointer's whereabouts, so a control held down
// while the pointer slides off it still shows Pressed.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    if (!IsAlive()) return;
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    const SelectionState next = ComputeState();
    // An instant refresh goes on even when the state is the same, because the colours, graphic or
    // transition may have changed under it.
    if (next == state_ && !instant) return;
    state_ = next;
    // While the component is off, a change that is not instant is only recorded; OnEnable applies
    // it.
    if (isActiveAndEnabled() || instant) ApplyTransition(next, instant);
}

void Selectable::ApplyTransition(SelectionState state, bool instant) {
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            Graphic* g = targetGraphic_.get();
            if (!g) break;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = colors_.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
            }
            // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2
            // becomes 1.
            const float m = colors_.colorMultiplier;
            g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m},
                              instant ? 0.f : colors_.fadeDuration);
            break;
        }
        case Transition::Scale:
            StartScale(state == SelectionState::Pressed ? pressedScale_ : 1.f, instant);
            break;
    }
}

void Selectable::StartScale(float target, bool instant) {
    if (scaleFactor_ == target && scaleTo_ == target) return;  // at rest: leave the scale alone
    // Captured only when leaving rest. Taken halfway through an animation, the already shrunk
    // scale would become the new resting size.
    if (scaleFactor_ == 1 && target != 1) restScale_ = transform().localScale();
    // Starting from the current factor lets a release in mid-press turn round without a jump.
    scaleFrom_ = scaleFactor_;
    scaleTo_ = target;
    scaleElapsed_ = 0;
    // A step as long as the whole duration finishes the animation in this call.
    if (instant || scaleDuration_ <= 0) StepScale(scaleDuration_ > 0 ? scaleDuration_ : 1.f);
}

void Selectable::StepScale(float dt) {
    scaleElapsed_ += dt;
    const float p = scaleDuration_ > 0 ? Mathf::Clamp01(scaleElapsed_ / scaleDuration_) : 1.f;
    const float eased = 1 - (1 - p) * (1 - p);  // ease out: quick start, soft landing
    // With a duration of 0.08 and 0.04 elapsed, p is 0.5 and eased 0.75, so a press from 1 to 0.94
    // stands at 0.955. The end assigns scaleTo_ exactly, which is what makes Update stop stepping.
    scaleFactor_ = p >= 1 ? scaleTo_ : scaleFrom_ + (scaleTo_ - scaleFrom_) * eased;
    transform().SetLocalScale(
        {restScale_.x * scaleFactor_, restScale_.y * scaleFactor_, restScale_.z});
}

}  // namespace platform::UI
