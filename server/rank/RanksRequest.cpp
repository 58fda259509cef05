/*
 * Turns query parameters into a RanksRequest, or into nothing. Each value is first looked up as a
 * single occurrence, then checked for its own format, and Parse fills a request only after all
 * three have passed, so a half-filled one never leaves it.
 */
#include "rank/RanksRequest.h"

#include <algorithm>

namespace rank_service {
namespace {
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of a parameter given exactly once.
const std::string* Single(const QueryParams& params, const std::string& key) {
    const auto [first, last] = params.equal_range(key);
    // No match and several matches both give null: "id=a&id=b" is refused, since picking one would
    // be arbitrary.
    if (first == last || std::next(first) != last) return nullptr;
    return &first->second;
}
}  // namespace

bool RanksRequest::IsPlayerId(std::string_view text) {
    return text.size() == kPlayerIdDigits && std::all_of(text.begin(), text.end(), IsHexDigit);
}

std::optional<int64_t> RanksRequest::ParseNumber(std::string_view text, int64_t max) {
    // At most 18 digits keep the value below 10^18, so the multiplication below cannot overflow.
    if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

std::optional<std::string> RanksRequest::PlayerIdParam(const QueryParams& params) {
    const std::string* id = Single(params, "id");
    if (!id || !IsPlayerId(*id)) return std::nullopt;
    // Ids serve as store keys, so both spellings must become one, or a player could hold two
    // names.
    std::string lower = *id;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c + 32) : c; });
    return lower;
}

std::optional<RanksRequest> RanksRequest::Parse(const QueryParams& params) {
    std::optional<std::string> id = PlayerIdParam(params);
    const std::string* type = Single(params, "type");
    const std::string* score = Single(params, "score");
    if (!id || !type || !score) return std::nullopt;
    // The cast to Period below checks nothing; this bound keeps it to 0, 1 or 2.
    const std::optional<int64_t> board = ParseNumber(*type, 2);
    const std::optional<int64_t> points = ParseNumber(*score, kMaxScore);
    if (!board || !points) return std::nullopt;
    RanksRequest request;
    request.playerId = std::move(*id);
    request.period = static_cast<Period>(*board);
    request.score = *points;
    return request;
}

}  // namespace rank_service
