// The publisher's SDK configuration and the app lists made from it.
#include "FuzzInput.h"
#include "sdk/manager/SdkConfig.h"

using namespace Quillon::Sdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    std::string reason;
    std::optional<SdkConfig> config = SdkConfig::Parse(lattix_fuzz::Text(data, size), reason);
    if (!config) return 0;
    config->SortAppInfos();
    config->GPlayAppInfos();
    config->AppStoreAppInfos();
    config->CurrentPlatformPromoteAppInfos();
    return 0;
}
