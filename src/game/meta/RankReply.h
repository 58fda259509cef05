#pragma once
// Reading the rank server's replies. A reply counts only with HTTP status 200, a JSON object body
// and "status" "ok". A rank reply whose members have the wrong JSON types (a text where a number
// belongs) does not count either; missing members read as 0 and the empty text.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/meta/RankBoard.h"

class RankReply {
  public:
    // The board of a counting rank reply; otherwise nothing, with the reason in `why`.
    static std::optional<RankBoard> ParseRanks(int httpStatus, const std::string& body,
                                               std::string& why);
    // True for a counting ping reply; otherwise false, with the reason in `why`.
    static bool ParsePing(int httpStatus, const std::string& body, std::string& why);
    // One line: "rank" and "score" integers, "name" a text. False, with the reason, on a wrong
    // type.
    static bool ReadRankInfo(const nlohmann::json& node, RankInfo& out, std::string& why);
};
