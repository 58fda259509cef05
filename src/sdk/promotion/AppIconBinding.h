#pragma once
// Keeps an image showing one app's icon: the default icon at first (which starts the download),
// the downloaded one as soon as it arrives. Binding another app, or unbinding, stops listening to
// the previous one.
#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "sdk/manager/AppInfo.h"

namespace Quillon::Sdk {

class AppIconBinding {
  public:
    AppIconBinding() = default;
    ~AppIconBinding() { Unbind(); }
    AppIconBinding(const AppIconBinding&) = delete;
    AppIconBinding& operator=(const AppIconBinding&) = delete;

    void Bind(platform::UI::Image* image, std::shared_ptr<AppInfo> app);
    void Unbind();

  private:
    std::shared_ptr<AppInfo> app_;
    platform::EventToken token_ = 0;
};

}  // namespace Quillon::Sdk
