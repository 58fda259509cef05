#pragma once
// The query of "/getRanks?id=…&type=…&score=…", checked: the client's player id (32 hex digits),
// a board number 0 to 2 and a score from 0 to kMaxScore, each given once, in plain decimal.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "rank/Period.h"

namespace rank_service {

using QueryParams = std::multimap<std::string, std::string>;

struct RanksRequest {
    // Far above any classic game, far below what a 32-bit client can send.
    static constexpr int64_t kMaxScore = 99'999'999;
    static constexpr size_t kPlayerIdDigits = 32;

    std::string playerId;  // lower-case hex
    Period period = Period::Today;
    int64_t score = 0;

    // Nothing when any value is missing, repeated or malformed. Other parameters are ignored.
    static std::optional<RanksRequest> Parse(const QueryParams& params);
    static bool IsPlayerId(std::string_view text);
    // The player id given once as "id", in lower case; nothing when missing, repeated or malformed.
    static std::optional<std::string> PlayerIdParam(const QueryParams& params);
    // A whole number from 0 to `max` in decimal digits without a sign or leading zeros.
    static std::optional<int64_t> ParseNumber(std::string_view text, int64_t max);
};

}  // namespace rank_service
