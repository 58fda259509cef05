#pragma once
// One app's icon in the exit prompt's promotion panel; the layout binds its button to
// OpenAppLink().
#include <memory>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "sdk/manager/AppInfo.h"
#include "sdk/promotion/AppIconBinding.h"

namespace Quillon::Sdk {

class PromotionPanelItem : public Common::ComponentBase {
  public:
    static constexpr const char* kLocation = "promotion_panel_item";

    platform::Ref<platform::UI::Image> icon;
    std::shared_ptr<AppInfo> appInfo;

    void SetAppInfo(std::shared_ptr<AppInfo> app);
    void OpenAppLink();

    void OnEnable() override;
    void OnDisable() override;

  private:
    AppIconBinding iconBinding_;
};

}  // namespace Quillon::Sdk
