/*
 * Shows the translation of a text element's authored wording. Awake captures that wording as the
 * key, Start registers with the manager, and every refresh looks the key up again with the current
 * parameters.
 */
#include "common/services/LocalizedText.h"

#include <utility>

#include "common/services/LocalizationManager.h"
#include "common/services/TextFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

void LocalizedText::Awake() {
    InitComponents();
}

void LocalizedText::InitComponents() {
    if (auto* text = GetComponent<platform::UI::Text>()) {
        uiText_ = text;
        // Must run before the first refresh: once the element shows a translation, reading it
        // again would make that translation the key.
        key = text->text();
        return;
    }
    platform::Log::Error("LocalizedText: no text component found!");
}

void LocalizedText::Start() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->RegisterText(*this);
    }
    if (refreshOnStart) RefreshText();
}

void LocalizedText::OnDestroy() {
    if (LocalizationManager::Exists()) LocalizationManager::Instance()->UnregisterText(*this);
}

void LocalizedText::RefreshText() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        SetText(manager->GetLocalizedText(key, parameters));
    } else {
        // Without a manager the key itself is shown, still filled with the parameters.
        SetText(parameters.empty() ? key : TextFormat::Composite(key, parameters));
    }
}

void LocalizedText::SetText(const std::string& text) {
    if (uiText_) uiText_->SetText(text);
}

void LocalizedText::SetParameters(std::vector<std::string> strings) {
    parameters = std::move(strings);
    RefreshText();
}

}  // namespace Quillon::Common
