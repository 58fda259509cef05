/*
 * Turns the text of one language file into a lookup table, passing through a bounded JSON parse, a
 * shape check and a copy of the string entries.
 */
#include "common/services/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/services/Json.h"

namespace Quillon::Common {

// Both out pointers may be null. A failure fills only problem and leaves skipped as it was; a
// success does the reverse.
std::optional<Localization> Localization::FromJson(std::string_view text, std::string* problem,
                                                   int* skipped) {
    auto fail = [problem](const char* why) -> std::optional<Localization> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    std::string why;
    const std::optional<nlohmann::json> document = platform::Json::Parse(text, kMaxTextBytes, &why);
    if (!document) {
        if (problem) *problem = why;
        return std::nullopt;
    }
    if (!document->is_object()) return fail("not a JSON object");
    const auto dict = document->find("dict");
    if (dict == document->end() || !dict->is_object()) return fail("no \"dict\" object");

    Localization table;
    int left = 0;
    for (const auto& [key, value] : dict->items()) {
        if (value.is_string()) {
            table.dict.emplace(key, value.get<std::string>());
        } else {
            // A bad entry costs only itself: {"A": "x", "B": 3} gives a table with A and a count
            // of 1.
            ++left;
        }
    }
    if (skipped) *skipped = left;
    return table;
}

}  // namespace Quillon::Common
