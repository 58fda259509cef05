/*
 * Redraws the name, description and icon from one table index whenever the mode or the language
 * changes. Both subscriptions lead to Refresh(), which reads the current state afresh instead of
 * taking it from the event.
 */
#include "game/menus/ModeLabel.h"

#include "common/services/LocalizationManager.h"
#include "game/flow/GameManager.h"

using Quillon::Common::LocalizationManager;

void ModeLabel::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        modeToken_ = gm->GameModeChanged.Subscribe([this] { Refresh(); });
    }
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
        languageToken_ = localization->RefreshAllTexts.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void ModeLabel::OnDestroy() {
    if (GameManager::Exists()) GameManager::Instance()->GameModeChanged.Unsubscribe(modeToken_);
    if (LocalizationManager::Exists()) {
        LocalizationManager::Instance()->RefreshAllTexts.Unsubscribe(languageToken_);
    }
}

void ModeLabel::Refresh() {
    const GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const GameMode mode = gm ? gm->GetGameMode() : GameMode::CLASSIC;
    // The daily challenge wins over whatever mode is set: with four keys it takes index 4 - 1 = 3.
    // The same index serves the names, descriptions and icons, so the three arrays must keep the
    // same order.
    const size_t index = gm && gm->IsDaily() ? kNameKeys.size() - 1 : static_cast<size_t>(mode);
    if (index >= kNameKeys.size()) return;
    const std::string key = kNameKeys[index];
    const LocalizationManager* localization = LocalizationManager::Instance();
    auto translated = [localization](const std::string& k) {
        // Without a localization manager the key itself is shown, which is readable English.
        return localization ? localization->GetLocalizedText(k) : k;
    };
    if (nameText) nameText->SetText(translated(key));
    if (descriptionText) descriptionText->SetText(translated(kDescriptionKeys[index]));
    if (icon && icons[index]) icon->SetSprite(icons[index]);
}
