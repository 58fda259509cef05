/*
 * A pointer click and a call from code share one guarded path to onClick.
 */
#include "platform/engine/ui/Button.h"

namespace platform::UI {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform::UI
