#pragma once
// Reading the rank server's replies. A reply counts only with HTTP status 200, a JSON object body
// and "status" "ok". What a server sends is bounded: the body's size and nesting, and the lines
// kept (the first kMaxRows, and the player's own line wherever it stands). A line that cannot be
// read (a wrong type, a fraction, a number outside 32 bits) is skipped; the rest of the board
// stands. Missing members read as 0 and the empty text; integral floats (1.0) read as integers.
// A line's "verified" mark counts only as the JSON value true.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/meta/RankBoard.h"

class RankReply {
  public:
    static constexpr size_t kMaxBodyBytes = 256 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr size_t kMaxRows = 100;

    // The board of a counting rank reply; otherwise nothing, with the reason in `why`. Lines
    // skipped as unreadable are counted in `skippedLines`.
    static std::optional<RankBoard> ParseRanks(int httpStatus, const std::string& body,
                                               std::string& why, int* skippedLines = nullptr);
    // True for a counting ping reply; otherwise false, with the reason in `why`.
    static bool ParsePing(int httpStatus, const std::string& body, std::string& why);
    // True when "/submit" recorded the game; otherwise false, with the reason in `why`: the
    // server's own ("reason") when it gave one.
    static bool ParseSubmit(int httpStatus, const std::string& body, std::string& why);
    // One line: "rank" and "score" integers, "name" a text. False, with the reason, when it
    // cannot be read.
    static bool ReadRankInfo(const nlohmann::json& node, RankInfo& out, std::string& why);
};
