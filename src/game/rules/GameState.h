#pragma once
// One game of one mode as plain data: what the rules read and change, and nothing a picture shows
// on its own (no previews, highlights or effects).
#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/CellMask.h"
#include "game/rules/GameMode.h"
#include "game/rules/Rng.h"

namespace rules {

inline constexpr int kTraySlots = 3;
inline constexpr size_t kMaxUndoSteps = 4;
// Scores stop here rather than wrap: no game reaches it, damaged data may.
inline constexpr int kMaxScore = 2'000'000'000;
inline constexpr int kNoPiece = -1;

struct Bomb {
    int cell = 0;   // cell index
    int steps = 0;  // counted placements left before it goes off
    bool operator==(const Bomb&) const = default;
};

// The live bombs, in the order they were placed. A new one comes every fifth placement and lives
// nine, so two are the most that play makes; the list holds a few more for restored games and
// keeps positions cheap to copy (no allocation).
class BombList {
  public:
    static constexpr size_t kCapacity = 16;

    BombList() = default;
    BombList(std::initializer_list<Bomb> bombs) {
        for (const Bomb& b : bombs) push_back(b);
    }
    // False (and nothing added) when the list is full.
    bool push_back(const Bomb& b) {
        if (size_ >= kCapacity) return false;
        bombs_[size_++] = b;
        return true;
    }
    template <class Pred>
    void EraseIf(Pred pred) {
        size_t kept = 0;
        for (size_t i = 0; i < size_; ++i) {
            if (!pred(bombs_[i])) bombs_[kept++] = bombs_[i];
        }
        size_ = kept;
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ >= kCapacity; }
    Bomb* begin() { return bombs_.data(); }
    Bomb* end() { return bombs_.data() + size_; }
    const Bomb* begin() const { return bombs_.data(); }
    const Bomb* end() const { return bombs_.data() + size_; }
    const Bomb& operator[](size_t i) const { return bombs_[i]; }
    bool operator==(const BombList& other) const {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

  private:
    std::array<Bomb, kCapacity> bombs_{};
    size_t size_ = 0;
};

struct Slot {
    int piece = kNoPiece;  // template number, kNoPiece for an empty slot
    int rotation = 0;      // quarter turns clockwise
    bool empty() const { return piece < 0; }
    bool operator==(const Slot&) const = default;
};

using Tray = std::array<Slot, kTraySlots>;

// The board with what lies on it and the tray: what an undo step gives back.
struct Position {
    Bits cells = 0;
    std::array<int8_t, kCellCount> colour = Uncoloured();  // template that placed each cell, -1 none
    BombList bombs;  // each on an occupied cell
    Tray tray;
    int bombCounter = 0;  // counted placements since the last bomb

    static constexpr std::array<int8_t, kCellCount> Uncoloured() {
        std::array<int8_t, kCellCount> c{};
        c.fill(-1);
        return c;
    }
    bool operator==(const Position&) const = default;
};

enum class StepKind : uint8_t { Placement, Booster };

struct UndoStep {
    StepKind kind = StepKind::Placement;
    Position before;
    Bits placed = 0;   // a placement: the piece's cells
    Bits removed = 0;  // a booster: the destroyed cells
    bool destroyLine = false;
    bool operator==(const UndoStep&) const = default;
};

// The timed mode's bar: it runs down by itself and each arriving token fills it over a short
// time; a new token cancels the fill in progress from the level reached.
struct TimedBar {
    static constexpr float kDrainSeconds = 500;  // a full bar empties in this much game time
    static constexpr float kFillSeconds = 0.1f;

    float level = 0;
    bool draining = false;
    bool filling = false;
    float fillFrom = 0;
    float fillTo = 0;
    float fillElapsed = 0;
    bool operator==(const TimedBar&) const = default;
};

struct ScoreRules {
    int perBlock = 1;        // each block of a placed piece
    int perRemovedCell = 1;  // a cell taken by the hammer or a bomb
    bool operator==(const ScoreRules&) const = default;
};

struct GameState {
    GameMode mode = GameMode::CLASSIC;
    bool tutorial = false;  // scripted steps: no undo, no bombs, no tokens, whole deals only
    Position position;
    int score = 0;
    int best = 0;
    TimedBar bar;
    bool freeReviveUsed = false;
    bool secondChanceUsed = false;
    bool lostToBomb = false;  // a bomb went off and the end of the game has not been settled
    std::vector<UndoStep> undo;  // oldest first, at most kMaxUndoSteps
    Rng rng;
    int64_t ticks = 0;  // fixed steps this game has run (the timed bar's clock)
    int moves = 0;      // placements this game
    bool assisted = false;  // a best move was shown: the score raises no best
    ScoreRules scoring;
    bool operator==(const GameState&) const = default;
};

}  // namespace rules
