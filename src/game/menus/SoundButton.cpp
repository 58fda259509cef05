/*
 * Plays the click on pointer down, after checking that the control on the same object can be used.
 */
#include "game/menus/SoundButton.h"

#include "common/presentation/SoundManager.h"

using Quillon::Common::SoundManager;

namespace {
bool Usable(const platform::UI::Selectable* control) {
    return control && control->IsInteractable() && control->isActiveAndEnabled();
}
}  // namespace

void SoundButton::Start() {
    // The object may carry just one of the two; the other reference stays null, which Usable()
    // accepts.
    button = GetComponent<platform::UI::Button>();
    toggle = GetComponent<platform::UI::Toggle>();
}

void SoundButton::OnPointerDown(platform::UI::PointerEventData& /*data*/) {
    // One usable control is enough for the sound.
    if (!Usable(button.get()) && !Usable(toggle.get())) return;
    if (SoundManager::Exists()) SoundManager::Instance()->Play("button");
}

platform::UI::Button* SoundButton::On(platform::UI::Button* button) {
    button->gameObject().AddComponent<SoundButton>();
    return button;
}
