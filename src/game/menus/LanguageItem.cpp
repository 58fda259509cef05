/*
 * Fills one row of the language list and passes a tap on with the row's language.
 */
#include "game/menus/LanguageItem.h"

#include "platform/engine/Transform.h"

void LanguageItem::Show(platform::SystemLanguage code, const std::string& ownName,
                        const std::string& name, bool current, bool available) {
    language = code;
    // A second name is shown only if it differs from the first and the language can be drawn;
    // otherwise the single name sits at ownNameAloneY.
    const bool second = available && ownName != name;
    if (ownNameText) {
        ownNameText->SetText(available ? ownName : name);
        platform::Transform& t = ownNameText->transform();
        t.SetAnchoredPosition({t.anchoredPosition().x, second ? ownNameY : ownNameAloneY});
    }
    if (nameText) nameText->SetText(second ? name : std::string());
    if (tick) tick->SetActive(current);
    if (face) face->SetSprite(!available ? unavailableFace : current ? currentFace : normalFace);
    if (button) button->SetInteractable(available);
}

void LanguageItem::OnClick() {
    if (chosen) chosen(language);
}
