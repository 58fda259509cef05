#pragma once
// One language's table: English source text -> translated text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quillon::Common {

struct Localization {
    // A table of a few hundred short texts takes some kilobytes.
    static constexpr size_t kMaxTextBytes = 1024 * 1024;

    std::unordered_map<std::string, std::string> dict;

    // Reads {"dict": {key: text, ...}}. Nothing, with the reason in `problem`, when the text is
    // not JSON (or is beyond the JSON reader's bounds) or has no "dict" object. Entries whose text
    // is not a string are left out and counted in `skipped`.
    static std::optional<Localization> FromJson(std::string_view text, std::string* problem,
                                                int* skipped = nullptr);
};

}  // namespace Quillon::Common
