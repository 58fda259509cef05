#pragma once
// The referee of "/submit": a submitted action log counts only when it is one classic game, begun
// as a new game, played by the rules to its end with every state digest as logged. The score is
// the one the replay reaches, never one the log states. docs/rank-service.md gives the format.
//
// Other kinds of game plug in at Verify's start check: a daily challenge, for one, would be a
// classic game whose new-game stream (rules::NewGameStream) must be the one of its date's seed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules/PieceCatalog.h"

namespace rank_service {

struct Verdict {
    bool ok = false;
    int64_t score = 0;    // the replayed final score, when ok
    int64_t actions = 0;  // actions replayed
    std::string why;      // what was wrong, when not ok
};

class GameVerifier {
  public:
    // Far above any game (a line is about 75 bytes: some 14,000 actions), far below a burden.
    static constexpr size_t kMaxLogBytes = 1 << 20;
    static constexpr size_t kMaxActions = 20'000;

    // The pieces the game is played with: the server's own, never a client's.
    explicit GameVerifier(rules::PieceCatalog catalog);

    Verdict Verify(std::string_view log) const;
    const rules::PieceCatalog& catalog() const { return catalog_; }

  private:
    rules::PieceCatalog catalog_;
};

}  // namespace rank_service
