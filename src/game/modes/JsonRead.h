#pragma once
// Lenient readers for stored records: a member that is missing or of another type keeps the default.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace JsonRead {
using json = nlohmann::ordered_json;

int Int(const json& node, const char* key, int fallback = 0);
bool Bool(const json& node, const char* key, bool fallback = false);
std::vector<int> IntList(const json& node, const char* key);
std::array<int, 3> IntTriple(const json& node, const char* key, std::array<int, 3> fallback);
const json* Array(const json& node, const char* key);
}  // namespace JsonRead
