#pragma once
// Offers one promoted app. The text's authored content is a format with {0} for the app's name;
// the layout binds yes to OpenAppLink() and no to Hide.
#include <memory>
#include <string>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "sdk/manager/AppInfo.h"
#include "sdk/promotion/AppIconBinding.h"
#include "sdk/promotion/LoadStatusView.h"

namespace Quillon::Sdk {

class PromotionPopup : public Common::Popup {
  public:
    static constexpr const char* kLocation = "promotion_popup";

    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Image> icon;
    platform::Ref<platform::UI::Text> text;
    platform::Ref<platform::UI::Button> yesButton;
    platform::Ref<platform::UI::Button> noButton;
    std::shared_ptr<AppInfo> appInfo;
    // Loading while the configuration downloads, failed without a connection.
    LoadStatusView status;

    const std::string& tryGameText() const { return tryGameText_; }

    void SetAppInfo(std::shared_ptr<AppInfo> app);
    void OpenAppLink();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string tryGameText_;
    AppIconBinding iconBinding_;
};

}  // namespace Quillon::Sdk
