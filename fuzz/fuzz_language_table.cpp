// A language table, and its texts filled with parameters the way the game shows them.
#include "FuzzInput.h"
#include "common/services/Localization.h"
#include "common/services/TextFormat.h"

using namespace Quillon::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    int skipped = 0;
    const std::optional<Localization> table =
        Localization::FromJson(lattix_fuzz::Text(data, size), &problem, &skipped);
    if (!table) return 0;
    const std::vector<std::string> parameters = {"500", "{1}", ""};
    for (const auto& [key, text] : table->dict) {
        TextFormat::Composite(text, parameters);
        TextFormat::Composite(key, {});
    }
    return 0;
}
