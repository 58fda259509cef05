/*
 * Passes a tapped app to the running SdkManager, then logs its package id and the location; the
 * log is skipped when no analytics manager exists.
 */
#include "sdk/promotion/AppLink.h"

#include "common/services/AnalyticsManager.h"
#include "sdk/manager/SdkManager.h"

namespace Quillon::Sdk {

void AppLink::Open(const AppInfo* app, const std::string& location) {
    SdkManager* manager = SdkManager::Instance();
    if (app == nullptr || manager == nullptr) return;
    manager->OpenAppLink(*app);
    if (Common::AnalyticsManager::Exists()) {
        Common::AnalyticsManager::Instance()->LogOpenAppLink(app->packageId, location);
    }
}

}  // namespace Quillon::Sdk
