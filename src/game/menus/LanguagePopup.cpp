/*
 * Rebuilds the language list whenever the popup shows and switches language on a tap. Populate
 * stacks everything down from one running height: the supported languages, the font note, then the
 * languages left out. A tapped row calls Choose, which switches only if the language is a new one
 * and closes the popup either way.
 */
#include "game/menus/LanguagePopup.h"

#include "common/services/LocalizationManager.h"

using Quillon::Common::LanguageInfo;
using Quillon::Common::LocalizationManager;

void LanguagePopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    Populate();
}

void LanguagePopup::Populate() {
    if (!listContent) return;
    for (const auto& item : items_) {
        if (item) item->gameObject().Destroy();
    }
    items_.clear();
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    const platform::SystemLanguage current = localization->currentLanguage();
    float y = 0;
    auto add = [&](const LanguageInfo& info, bool available) {
        LanguageItem* item = platform::Instantiate<LanguageItem>(languageItem, listContent.get());
        if (!item) return;
        item->gameObject().SetName("Language" + info.Name());
        item->transform().SetAnchoredPosition({0, y});
        // Heights run downward: with a spacing of 80, three rows sit at 0, -80 and -160 and leave
        // y at -240, which becomes a content height of 240.
        y -= itemSpacing;
        item->Show(info.language, localization->OwnName(info.language),
                   localization->GetLocalizedText(info.Name()), info.language == current,
                   available);
        // The callback holds a Ref and tests it, so it does not rely on the popup still being
        // there.
        platform::Ref<LanguagePopup> self(this);
        item->chosen = [self](platform::SystemLanguage language) {
            if (self) self->Choose(language);
        };
        items_.emplace_back(item);
    };
    for (const LanguageInfo& info : localization->supportedLanguages()) add(info, true);
    const bool missing = !localization->leftOutLanguages().empty();
    if (fontNote) {
        fontNote->SetActive(missing);
        fontNote->transform().SetAnchoredPosition({0, y});
        if (missing) y -= fontNote->transform().sizeDelta().y;
    }
    for (const LanguageInfo& info : localization->leftOutLanguages()) add(info, false);
    listContent->SetSizeDelta({listContent->sizeDelta().x, -y});
    // Ends any scrolling left from before and starts the new list at its top.
    if (listScrollRect) {
        listScrollRect->StopMovement();
        listContent->SetAnchoredPosition({listContent->anchoredPosition().x, 0});
    }
}

void LanguagePopup::Choose(platform::SystemLanguage language) {
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    if (language != localization->currentLanguage()) localization->SwitchToLanguage(language);
    Hide(false);
}
