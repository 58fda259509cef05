/*
 * Turns the rank server's HTTP replies into a RankBoard or a yes or no, with a reason on failure.
 * All three parsers go through CountingBody, which checks the HTTP status, size, nesting, JSON
 * form and "status" in that order, so the cheap tests come before the parse. ParseRanks then reads
 * the player's line first, because the list is matched against its rank. Faults in single lines
 * are counted and passed over, while a wrongly typed container rejects the whole reply.
 */
#include "game/meta/RankReply.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {
// True when no array or object in the text nests deeper than `limit` (strings are skipped).
bool NestsWithin(const std::string& text, int limit) {
    // Counts open brackets in one pass without checking that they pair up; that is left to the
    // parser. With a limit of 2, [[1]] passes and [[[1]]] fails at its third bracket.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that an escaped quote does not end the
                // string and expose brackets in the text to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The body as a JSON object whose "status" is "ok", or null with the reason.
std::optional<json> CountingBody(int httpStatus, const std::string& body, std::string& why) {
    if (httpStatus != 200) {
        why = "HTTP status " + std::to_string(httpStatus);
        return std::nullopt;
    }
    if (body.size() > RankReply::kMaxBodyBytes) {
        why = "the reply is larger than " + std::to_string(RankReply::kMaxBodyBytes) + " bytes";
        return std::nullopt;
    }
    if (!NestsWithin(body, RankReply::kMaxDepth)) {
        why = "the reply nests deeper than " + std::to_string(RankReply::kMaxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    auto status = doc.find("status");
    // The type is tested before get, which throws when asked for a string from another type.
    if (status == doc.end() || !status->is_string() || status->get<std::string>() != "ok") {
        why = "the reply's status is not \"ok\"";
        return std::nullopt;
    }
    return doc;
}

// A 32-bit whole number, also when written as a float without a fraction (1.0).
bool ReadInt(const json& line, const char* key, int& out) {
    auto it = line.find(key);
    if (it == line.end() || it->is_null()) {
        out = 0;
        return true;
    }
    double value = 0;
    // Must come before the is_number_integer test, which is also true for unsigned values:
    // 18446744073709551615 read as int64_t would turn into -1 and pass.
    if (it->is_number_unsigned()) {
        const uint64_t whole = it->get<uint64_t>();
        if (whole > INT32_MAX) return false;
        value = static_cast<double>(whole);
    } else if (it->is_number_integer()) {
        value = static_cast<double>(it->get<int64_t>());
    } else if (it->is_number_float()) {
        value = it->get<double>();
        if (!std::isfinite(value) || value != std::floor(value)) return false;
    } else {
        return false;
    }
    // Tested before the cast, as converting an out-of-range double to int is undefined.
    // 2147483647.0 passes, 2147483648.0 does not.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool RankReply::ReadRankInfo(const json& line, RankInfo& out, std::string& why) {
    if (!line.is_object()) {
        why = "a rank line is not an object";
        return false;
    }
    // Read into a local first, so `out` is untouched when any member fails.
    RankInfo read;
    if (!ReadInt(line, "rank", read.rank) || !ReadInt(line, "score", read.score)) {
        why = "a rank line's \"rank\" or \"score\" is not a 32-bit whole number";
        return false;
    }
    auto name = line.find("name");
    if (name != line.end() && !name->is_null()) {
        if (!name->is_string()) {
            why = "a rank line's \"name\" is not a text";
            return false;
        }
        read.name = name->get<std::string>();
    }
    // Only a decoration: anything but true reads as not verified, and the line stands.
    const auto verified = line.find("verified");
    read.verified = verified != line.end() && verified->is_boolean() && verified->get<bool>();
    out = std::move(read);
    return true;
}

std::optional<RankBoard> RankReply::ParseRanks(int httpStatus, const std::string& body,
                                               std::string& why, int* skippedLines) {
    int skipped = 0;
    // Zeroed at once and set again only on success, so a rejected reply reports 0 skipped lines.
    if (skippedLines) *skippedLines = 0;
    const std::optional<json> doc = CountingBody(httpStatus, body, why);
    if (!doc) return std::nullopt;
    static const json kEmpty = json::object();
    // The const operator[] needs an existing key, hence the contains test. A missing "data" reads
    // as an empty board, but a null one is refused below.
    const json& data = doc->contains("data") ? (*doc)["data"] : kEmpty;
    if (!data.is_object()) {
        why = "\"data\" is not an object";
        return std::nullopt;
    }
    RankBoard board;
    if (auto player = data.find("playerRank"); player != data.end() && !player->is_null()) {
        std::string lineWhy;
        if (!ReadRankInfo(*player, board.playerRank, lineWhy)) {
            board.playerRank = {-1, "", -1};  // no line of the list is the player's
            ++skipped;
        }
    }
    if (auto ranks = data.find("ranks"); ranks != data.end() && !ranks->is_null()) {
        if (!ranks->is_array()) {
            why = "\"ranks\" is not an array";
            return std::nullopt;
        }
        bool playerListed = false;
        for (const json& line : *ranks) {
            RankInfo info;
            std::string lineWhy;
            if (!ReadRankInfo(line, info, lineWhy)) {
                ++skipped;
                continue;
            }
            const bool own = info.rank == board.playerRank.rank;
            // Rows past the limit are dropped except the first with the player's rank. With 150
            // readable lines and the player's at 130, the board keeps the first 100 and that one,
            // 101 in all.
            if (board.ranks.size() < kMaxRows || (own && !playerListed)) {
                playerListed = playerListed || own;
                board.ranks.push_back(std::move(info));
            }
        }
    }
    if (skippedLines) *skippedLines = skipped;
    return board;
}

bool RankReply::ParsePing(int httpStatus, const std::string& body, std::string& why) {
    return CountingBody(httpStatus, body, why).has_value();
}

bool RankReply::ParseSubmit(int httpStatus, const std::string& body, std::string& why) {
    constexpr size_t kMaxReason = 200;
    if (CountingBody(httpStatus, body, why)) return true;
    // A refusal may say why, for the player's log.
    if (body.size() > kMaxBodyBytes || !NestsWithin(body, kMaxDepth)) return false;
    const json doc = json::parse(body, nullptr, false);
    if (!doc.is_object()) return false;
    const auto reason = doc.find("reason");
    if (reason != doc.end() && reason->is_string()) {
        // Added to the reason already found, and cut to 200 bytes.
        why += ": " + reason->get<std::string>().substr(0, kMaxReason);
    }
    return false;
}
