/*
 * Serves an app's icon lazily: IconTexture returns the texture once it is there, and until then
 * asks DownloadIcon to start a coroutine on the SdkManager and gives the default icon. When the
 * coroutine has stored the texture, it raises IconTextureDownloaded so that a view can swap the
 * picture.
 */
#include "sdk/manager/AppInfo.h"

#include "platform/engine/HttpAwait.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "sdk/manager/SdkManager.h"

namespace Quillon::Sdk {

std::shared_ptr<platform::Texture> AppInfo::IconTexture() {
    if (iconTextureDownloaded && iconTexture) return iconTexture;
    DownloadIcon();
    SdkManager* manager = SdkManager::Instance();
    return manager ? manager->defaultIconTexture : nullptr;
}

platform::SpritePtr AppInfo::CreateSprite() {
    std::shared_ptr<platform::Texture> texture = IconTexture();
    if (!texture) return nullptr;
    return platform::Sprite::Create(std::move(texture), {0.5f, 0.5f});
}

void AppInfo::DownloadIcon() {
    if (iconTextureDownloaded || downloadingIconTexture || iconUrl.empty()) return;
    SdkManager* manager = SdkManager::Instance();
    // Returns with the flags untouched, so a later call can try again once the manager is active.
    if (manager == nullptr || !manager->gameObject().activeInHierarchy()) return;
    // The object must already be owned by a shared_ptr; the pointer passed on keeps it alive while
    // the routine runs.
    manager->StartCoroutine(DownloadIconRoutine(shared_from_this()));
}

platform::Routine AppInfo::DownloadIconRoutine(std::shared_ptr<AppInfo> app) {
    // Cleared however the routine ends, also when its manager goes first.
    struct DownloadingFlag {
        AppInfo& app;
        ~DownloadingFlag() { app.downloadingIconTexture = false; }
    } downloading{*app};
    app->downloadingIconTexture = true;
    // Only http and https addresses are fetched; the client refuses others with a warning.
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpClient::Instance().GetPicture(app->iconUrl);
    platform::Log::Info("Downloading app icon: " + app->packageId + " from " + app->iconUrl);
    co_await *request;

    if (request->error() != platform::HttpError::None) {
        platform::Log::Error(request->errorText());
        co_return;
    }
    app->iconTexture =
        std::make_shared<platform::Texture>("app_icon_" + app->packageId, request->image());
    // Set before the event, so a listener that calls IconTexture gets the new picture.
    app->iconTextureDownloaded = true;
    request.reset();
    app->IconTextureDownloaded.Invoke(*app);
}

}  // namespace Quillon::Sdk
