#pragma once
// One app in the more-games list: icon, name, description and a status label, with one of two
// ribbons by the app's banner style; the layout binds its button to OpenAppLink().
#include <memory>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "sdk/manager/AppInfo.h"
#include "sdk/promotion/AppIconBinding.h"

namespace Quillon::Sdk {

class MoreGamesAppItem : public Common::ComponentBase {
  public:
    static constexpr const char* kLocation = "more_games";

    platform::Ref<platform::UI::Image> icon;
    platform::Ref<platform::UI::Text> nameText;
    platform::Ref<platform::UI::Text> description;
    platform::Ref<platform::UI::Text> status;
    platform::Color defaultColor = platform::Color::white();
    platform::Ref<platform::UI::Image> banner1;
    platform::Color color1 = platform::Color::white();
    platform::Ref<platform::UI::Image> banner2;
    platform::Color color2 = platform::Color::white();
    std::shared_ptr<AppInfo> appInfo;

    void SetAppInfo(std::shared_ptr<AppInfo> app);
    void OpenAppLink();

    void OnEnable() override;
    void OnDisable() override;

  private:
    AppIconBinding iconBinding_;
};

}  // namespace Quillon::Sdk
