#pragma once
// One of the publisher's apps, as the SDK configuration lists it, with its icon once downloaded.
// Icons are fetched on first use and kept for the run; a failed download is tried again at the
// next use. App objects are shared by the views that show them.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

namespace Quillon::Sdk {

class AppInfo : public std::enable_shared_from_this<AppInfo> {
  public:
    std::string name;
    std::string description;
    std::string iconUrl;
    std::string packageId;
    std::string status;
    int bannerStyle = 0;
    std::string gplayUrl;
    std::string appStoreUrl;
    int sortIndex = 0;
    bool promoteIcon = false;

    std::shared_ptr<platform::Texture> iconTexture;
    bool downloadingIconTexture = false;
    bool iconTextureDownloaded = false;
    // Once, when the icon arrives.
    platform::Event<AppInfo&> IconTextureDownloaded;

    // The downloaded icon, else the SDK manager's default icon (null without one); starts the
    // download when there is no icon yet.
    std::shared_ptr<platform::Texture> IconTexture();
    // A sprite over the whole of IconTexture(), pivot in the centre; null without a picture.
    platform::SpritePtr CreateSprite();
    // Starts the download on the SDK manager unless it is done, running, or has no address.
    void DownloadIcon();

  private:
    static platform::Routine DownloadIconRoutine(std::shared_ptr<AppInfo> app);
};

}  // namespace Quillon::Sdk
