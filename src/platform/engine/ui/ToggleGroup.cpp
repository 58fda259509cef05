/*
 * Keeps a list of toggles in which turning one on turns the rest off. Toggles add and remove
 * themselves, and a toggle that goes on calls NotifyToggleOn(), which calls Set(false) on the
 * others. References to destroyed toggles can stay in the list until the next register or
 * unregister, so each walk tests for them.
 */
#include "platform/engine/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ui/Toggle.h"

namespace platform::UI {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) on.push_back(t.get());
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff_;
    // Without this, Set(false) on the last toggle would find none on and turn itself back on.
    allowSwitchOff_ = true;
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    for (const Ref<Toggle>& t : toggles_) {
        if (t) {
            t->SetIsOn(true);
            // Leaves the loop at once, as handlers run by SetIsOn() may have changed toggles_.
            return;
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Works on a copy, because Set() can raise onValueChanged and a handler may register or
    // unregister toggles meanwhile.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (!t || t.get() == toggle || !t->isOn()) continue;
        t->Set(false, notify);
    }
}

int ToggleGroup::toggleCount() const {
    return static_cast<int>(
        std::count_if(toggles_.begin(), toggles_.end(),
                      [](const Ref<Toggle>& t) { return static_cast<bool>(t); }));
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace platform::UI
