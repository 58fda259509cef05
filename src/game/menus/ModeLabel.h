#pragma once
#include <array>
#include <string>

#include "common/framework/ComponentBase.h"
#include "game/flow/GameMode.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// Shows the selected game mode on the home screen's mode button: its name and description,
// translated, and its icon; the daily challenge after the three modes. Follows mode changes and
// language switches.
class ModeLabel : public Quillon::Common::ComponentBase {
  public:
    // Keys of the mode names, by mode, then the daily challenge's.
    static constexpr std::array<const char*, 4> kNameKeys = {"Classic Mode", "Timed Mode",
                                                             "Bomb Mode", "Daily Challenge"};
    // Keys of the one-line descriptions, by mode, then the daily challenge's.
    static constexpr std::array<const char*, 4> kDescriptionKeys = {
        "Place pieces and clear lines", "Fill the time bar by clearing lines",
        "Clear the bombs before they explode", "Today's deal, the same for all"};

    platform::Ref<platform::UI::Text> nameText;
    platform::Ref<platform::UI::Text> descriptionText;
    platform::Ref<platform::UI::Image> icon;
    std::array<platform::SpritePtr, 4> icons;  // by mode, then the daily challenge

    void Refresh();

    void Start() override;
    void OnDestroy() override;

  private:
    platform::EventToken modeToken_ = 0;
    platform::EventToken languageToken_ = 0;
};
