// The remote app configuration's body, and the typed getters over it.
#include "FuzzInput.h"
#include "common/services/AppConfig.h"

using namespace Quillon::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const std::optional<AppConfig> config = AppConfig::Parse(lattix_fuzz::Text(data, size));
    if (!config) return 0;
    // Each key is asked for as all five types, whatever its value holds, so the getters also meet
    // values of the wrong type. The results are dropped: only a crash counts.
    for (const auto& [key, value] : config->dict) {
        config->Find<bool>(key);
        config->Find<int32_t>(key);
        config->Find<double>(key);
        config->Find<std::string>(key);
        config->Find<AppConfigMap>(key);
    }
    return 0;
}
