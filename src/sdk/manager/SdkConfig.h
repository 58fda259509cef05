#pragma once
// The publisher's SDK configuration: its links, the support address and the list of its apps,
// with the lists each platform's views show.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/manager/AppInfo.h"

namespace Quillon::Sdk {

using AppInfoList = std::vector<std::shared_ptr<AppInfo>>;

class SdkConfig {
  public:
    std::string privacyPage;
    std::string termsPage;
    std::string supportEmail;
    bool promotionEnabled = false;
    AppInfoList appInfos;

    // A JSON object with the members by their exact names; an absent member leaves its field
    // empty, false or 0, other members are ignored. Nothing (with the reason) for a body that is
    // not such an object, lacks "appInfos", or holds a member of another JSON type.
    static std::optional<SdkConfig> Parse(std::string_view body, std::string& reason);
    // Ascending sortIndex; apps with equal indexes keep their order in the file.
    void SortAppInfos();

    // Apps with a store page of that platform, except this application itself; sorted order.
    AppInfoList GPlayAppInfos() const;
    AppInfoList AppStoreAppInfos() const;
    AppInfoList CurrentPlatformAppInfos() const;
    AppInfoList CurrentPlatformPromoteAppInfos() const;

    // The other mobile platform, whose store is the app store.
    static bool RunsOnIPhone();

  private:
    AppInfoList OtherApps(std::string AppInfo::*storeUrl) const;
};

}  // namespace Quillon::Sdk
