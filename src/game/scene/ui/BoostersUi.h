#pragma once
#include <array>
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

struct InterfaceContext;
class BoosterManager;

// The row of four booster buttons under the tray on the play screen, with the hammer, the marks
// on the tray shown while a piece booster is armed, and the look of each button by its count: a
// red badge with the stock, an orange "AD" badge while ads can earn one, greyed out at "0".
class BoostersUi : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kButtonSize = 150;
    static constexpr float kBarHeight = 200;

    static BoostersUi* Build(InterfaceContext& context);

    void LateUpdate() override;

  private:
    enum class Look { Unset, Count, Ad, Empty };
    struct Slot {
        platform::Ref<platform::UI::Button> button;
        platform::Ref<platform::UI::Image> face;
        platform::Ref<platform::UI::Image> icon;
        platform::Ref<platform::UI::Image> badge;
        Look look = Look::Unset;
        bool usable = true;
    };
    struct Sprites {
        platform::SpritePtr face, faceEmpty, badgeCount, badgeAd, badgeEmpty;
    };

    void Refresh(Slot& slot, const std::string& count);

    platform::Ref<BoosterManager> manager_;
    std::array<Slot, 4> slots_;
    Sprites sprites_;
};
