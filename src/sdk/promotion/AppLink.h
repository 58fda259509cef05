#pragma once
// What every view does when its app is tapped: open the app's store page and log the tap with
// the view's location.
#include <string>

#include "sdk/manager/AppInfo.h"

namespace Quillon::Sdk {

class AppLink {
  public:
    // Nothing without an app or a running SDK manager.
    static void Open(const AppInfo* app, const std::string& location);
};

}  // namespace Quillon::Sdk
