#pragma once
// The array wrapper of the resume text: an array is written as {"private_ad":[...]}.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace JsonArray {
using json = nlohmann::ordered_json;

// The records of every mode take some kilobytes. A damaged text far longer than that is still
// read, so that its records can be repaired instead of lost: written in the game's format, a
// record of 10,000 undo steps takes 13 MB.
inline constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;

std::string ToJson(const json& array);
// The wrapper around an array already written out ("[...]"): what ToJson gives for that array.
std::string WrapText(const std::string& arrayText);
// The array under "private_ad", or an empty array when the text holds none or is beyond the JSON
// reader's bounds (kMaxTextBytes).
json FromJson(const std::string& text);
// The same, but nothing when the text holds no such array.
std::optional<json> Read(const std::string& text);
}  // namespace JsonArray
