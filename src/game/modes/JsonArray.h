#pragma once
// The array wrapper of the resume text: an array is written as {"private_ad":[...]}.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace JsonArray {
using json = nlohmann::ordered_json;

std::string ToJson(const json& array);
// The array under "private_ad", or an empty array when the text holds none.
json FromJson(const std::string& text);
}  // namespace JsonArray
