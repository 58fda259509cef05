#pragma once
// A JSON reader for data the game does not control (stored records, action logs, content files):
// the text's size and nesting are checked before a tree is built, so that no document can make a
// reader recurse or allocate without bound.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

inline constexpr int kMaxJsonDepth = 64;

// None (with `why` saying what was wrong) when the text is longer than `maxBytes`, nests deeper
// than `maxDepth`, or is not JSON.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, size_t maxBytes, std::string& why,
                                               int maxDepth = kMaxJsonDepth);

}  // namespace rules
