#pragma once
// Where players, their names and their best score per board live. Two kinds: SQLite, embedded in
// one process, and Redis, shared by any number of stateless processes. Both keep the same rules:
// a player is named on first contact ("Player" + a number no other player has), a board keeps
// each player's best (a lower score never replaces a higher one), ranks are places 1, 2, 3, …
// with no two players on one place, and a board is forgotten once its slot is over.
// Every operation is safe to call from several threads at once; failures throw StoreError.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "rank/Period.h"

namespace rank_service {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One line of a board: place, name and best score; rank and score -1 when the player has none.
// `verified`: the best was reached by a game the server replayed ("/submit").
struct BoardLine {
    int64_t rank = -1;
    std::string name;
    int64_t score = -1;
    bool verified = false;
    bool operator==(const BoardLine&) const = default;
};

struct Board {
    std::vector<BoardLine> ranks;  // best first
    BoardLine player;
};

// A score for every board current at one moment, from one player.
struct ScoreReport {
    std::string playerId;
    int64_t score = 0;
    std::array<PeriodSlot, 3> slots;  // by period number
    int64_t utcSeconds = 0;           // when it was reported
    bool verified = false;            // a replayed game's score
};

class RankStore {
  public:
    virtual ~RankStore() = default;

    // The player's name, given on the first call for that id.
    virtual std::string Name(const std::string& playerId) = 0;
    // Keeps the score on each board of the report where it beats the player's best; a verified
    // score is also kept as the player's verified best there, so that a line is verified while its
    // best is one a replayed game reached.
    virtual void Record(const ScoreReport& report) = 0;
    // The first `rows` lines of the board and the player's own line.
    virtual Board Read(const std::string& playerId, const PeriodSlot& slot, int rows) = 0;
    // True when the store answers (a health check).
    virtual bool Healthy() = 0;
};

}  // namespace rank_service
