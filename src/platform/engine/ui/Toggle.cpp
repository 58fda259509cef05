/*
 * Brings clicks and setter calls together in Set(), which settles the new state with the group
 * before it updates the graphic and raises onValueChanged; the toggle joins the group's list when
 * enabled and leaves it when disabled.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/ui/ToggleGroup.h"

namespace platform::UI {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool value, bool notify) {
    const bool old = isOn_;
    // Stored before the group is asked, since AnyTogglesOn() counts this toggle as well. When A is
    // on and B is clicked, B already reads as on, so A's Set(false) goes through and A's event
    // comes before B's. Switching off the last one puts isOn_ back and raises nothing.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    if (isOn_ == old) return;
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic_.get()) g->SetRendererAlpha(isOn_ ? 1.f : 0.f);
}

}  // namespace platform::UI
