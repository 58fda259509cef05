/*
 * Pairs one app with one subscription to its icon event, so that each Bind first undoes the one
 * before.
 */
#include "sdk/promotion/AppIconBinding.h"

#include <utility>

namespace Quillon::Sdk {

void AppIconBinding::Bind(platform::UI::Image* image, std::shared_ptr<AppInfo> app) {
    Unbind();
    if (!app) return;
    app_ = std::move(app);
    if (image != nullptr) image->SetSprite(app_->CreateSprite());
    // The handler checks this Ref, as the image may be destroyed before the icon arrives.
    platform::Ref<platform::UI::Image> target(image);
    token_ = app_->IconTextureDownloaded.Subscribe([target](AppInfo& arrived) {
        if (target) target->SetSprite(arrived.CreateSprite());
    });
}

void AppIconBinding::Unbind() {
    if (app_) app_->IconTextureDownloaded.Unsubscribe(token_);
    app_.reset();
    token_ = 0;
}

}  // namespace Quillon::Sdk
