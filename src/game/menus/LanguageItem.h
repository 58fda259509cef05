#pragma once
#include <functional>

#include "common/framework/ComponentBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/SystemLanguage.h"

// One row of the language list: the language's name in itself and in the current language, a
// tick on the language in use. A language no installed font can draw is shown, greyed, with a
// word on the missing font.
class LanguageItem : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Text> ownNameText;
    platform::Ref<platform::UI::Text> nameText;
    platform::Ref<platform::GameObject> tick;
    platform::Ref<platform::UI::Image> face;
    platform::Ref<platform::UI::Button> button;
    platform::SpritePtr normalFace, currentFace, unavailableFace;
    // Heights of the own name: above the second name, or alone in the middle.
    float ownNameY = 0, ownNameAloneY = 0;
    platform::SystemLanguage language = platform::SystemLanguage::English;
    // Called with the row's language when it is tapped.
    std::function<void(platform::SystemLanguage)> chosen;

    // `ownName` may be empty: no font can draw it.
    void Show(platform::SystemLanguage code, const std::string& ownName, const std::string& name,
              bool current, bool available);
    void OnClick();
};
