/*
 * Shows three accessibility settings and changes one on each tap. A handler reads the present
 * value from the accessibility manager, hands it the next one, and then has ShowStates read
 * everything back. The popup keeps no copy of its own, so its labels follow what the manager
 * holds.
 */
#include "game/menus/AccessPopup.h"

#include <string>

#include "common/services/LocalizationManager.h"
#include "game/flow/AccessibilityManager.h"

using Quillon::Common::LocalizationManager;

namespace {
std::string OnOff(bool on) {
    const char* key = on ? "On" : "Off";
    LocalizationManager* localization =
        LocalizationManager::Exists() ? LocalizationManager::Instance() : nullptr;
    // With no localization manager the key itself is shown, which is readable English.
    return localization ? localization->GetLocalizedText(key) : key;
}
}  // namespace

void AccessPopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    ShowStates();
}

void AccessPopup::OnEventColourSafe() {
    if (AccessibilityManager* a = access.get()) a->SetColourSafe(!a->settings().colourSafe);
    ShowStates();
}

void AccessPopup::OnEventReducedMotion() {
    if (AccessibilityManager* a = access.get()) a->SetReducedMotion(!a->settings().reducedMotion);
    ShowStates();
}

void AccessPopup::OnEventTextScale() {
    if (AccessibilityManager* a = access.get()) a->SetTextScale(a->settings().NextTextScale());
    ShowStates();
}

void AccessPopup::ShowStates() {
    // With no manager wired, the labels show the default settings.
    const AccessSettings s = access ? access->settings() : AccessSettings{};
    if (colourSafeText) colourSafeText->SetText(OnOff(s.colourSafe));
    if (reducedMotionText) reducedMotionText->SetText(OnOff(s.reducedMotion));
    if (textScaleText) textScaleText->SetText(std::to_string(s.textScale) + " %");
}
