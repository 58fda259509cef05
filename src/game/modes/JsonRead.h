#pragma once
// Lenient readers for stored records: a member that is missing, of another type or out of the
// range of an int keeps the default; a whole number written with a fraction (1.0) is an int.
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
