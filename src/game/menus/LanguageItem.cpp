#include "game/menus/LanguageItem.h"

void LanguageItem::Show(platform::SystemLanguage code, const std::string& ownName,
                        const std::string& name, bool current, bool available) {
    language = code;
    if (ownNameText) ownNameText->SetText(available ? ownName : name);
    if (nameText) nameText->SetText(available && ownName != name ? name : std::string());
    if (tick) tick->SetActive(current);
    if (face) face->SetSprite(!available ? unavailableFace : current ? currentFace : normalFace);
    if (button) button->SetInteractable(available);
}

void LanguageItem::OnClick() {
    if (chosen) chosen(language);
}
