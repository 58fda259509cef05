#pragma once
// The publisher's SDK configuration: its links, the support address and the list of its apps,
// with the lists each platform's views show.
#include <cstddef>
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
    // Room for a few thousand apps; a body beyond this is not a configuration.
    static constexpr size_t kMaxBodyBytes = 2 * 1024 * 1024;

    std::string privacyPage;
    std::string termsPage;
    std::string supportEmail;
    bool promotionEnabled = false;
    AppInfoList appInfos;

    // A JSON object with the members by their exact names; an absent member leaves its field
    // empty, false or 0, other members are ignored. What can be used is used: a member of
    // another JSON type (null too) is left empty, and an app with such a member is skipped, each
    // with a warning. Nothing (with the reason) for a body that is not such an object, lacks the
    // "appInfos" array, or is beyond the JSON reader's bounds.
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
