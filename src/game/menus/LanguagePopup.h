#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/framework/Popup.h"
#include "game/menus/LanguageItem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

// The list of languages the settings open: every supported language, the one in use ticked; a tap
// switches to it and closes the list. Languages left out for want of a font close the list,
// greyed, under a line that says a font is missing.
class LanguagePopup : public Quillon::Common::Popup {
  public:
    static constexpr const char* kId = "language";

    platform::Ref<platform::Transform> listContent;
    platform::Ref<platform::UI::ScrollRect> listScrollRect;
    platform::Prefab languageItem;
    // The line on missing fonts, the last of the list; shown only when some language lacks one.
    platform::Ref<platform::GameObject> fontNote;
    float itemSpacing = 0;

    const std::vector<platform::Ref<LanguageItem>>& items() const { return items_; }
    void Populate();
    void Choose(platform::SystemLanguage language);

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;

  private:
    std::vector<platform::Ref<LanguageItem>> items_;
};
