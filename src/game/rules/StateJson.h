#pragma once
// A game's state as JSON, for action logs: everything the rules read, so that a log replays from
// exactly where its game began. Reading checks every member against what the rules can hold.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

nlohmann::json StateToJson(const GameState& state);
// None, with `why`, when a member is missing, of the wrong type or out of range.
std::optional<GameState> StateFromJson(const nlohmann::json& node, const PieceCatalog& catalog, std::string& why);

std::string HashText(uint64_t hash);  // 16 hex digits
std::optional<uint64_t> ParseHash(const std::string& text);

}  // namespace rules
