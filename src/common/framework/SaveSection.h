#pragma once
// Tolerant reads of a save section's members: an absent member, or one of another type, reads as
// 0, false or an empty array, so a hand-edited or older file never stops an owner.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Quillon::Common::SaveSection {

int64_t Int(const nlohmann::json& section, std::string_view key);
// Int() held to the range of an int.
int Int32(const nlohmann::json& section, std::string_view key);
bool Bool(const nlohmann::json& section, std::string_view key);
double Number(const nlohmann::json& section, std::string_view key);
const nlohmann::json& Array(const nlohmann::json& section, std::string_view key);

}  // namespace Quillon::Common::SaveSection
