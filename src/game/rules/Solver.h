#pragma once
// The best line of play for a board and its tray: every order of the pieces still in the tray and
// every placement of each, searched on bitboards. Lines are ranked, in this order, by
//
//   1. alive: every piece of the tray is placed and no bomb goes off on the way;
//   2. the pieces placed (for a line that cannot keep the game alive);
//   3. the cells cleared on the way;
//   4. for a line that keeps the game alive, the openness of the board left behind
//      (BoardOpenness.h: free cells, holes, templates that still fit); of lines that cannot, the
//      first found.
//
// The first three are found exactly by a search that remembers positions reached in another order
// (a transposition table), places only one of two identical pieces first, and tries only one of
// the placements that a symmetry of the board and tray makes equivalent. A second pass over the
// lines that reach them finds the most open, trying placements that hug the walls and the blocks
// first and cutting off a branch as soon as no line in it can be more open; of equally good lines
// it keeps the first, so the answer is the same on every run and machine.
//
// Pieces are placed as they lie in the tray (no boosters). In the timed and bomb modes, where a
// placement brings a new piece nobody knows yet, the line is over the pieces known now.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/Actions.h"
#include "game/rules/AnchorMask.h"
#include "game/rules/BoardOpenness.h"
#include "game/rules/Game.h"
#include "game/rules/TranspositionTable.h"

namespace rules {

struct LineStep {
    int slot = 0;  // the tray slot it came from when the line began
    int piece = kNoPiece;
    int rotation = 0;
    int row = 0;  // the anchor block's cell, as Place takes it
    int col = 0;
    Bits cells = 0;    // the cells it covers
    Bits cleared = 0;  // the cells of the rows and columns it completes
    bool operator==(const LineStep&) const = default;
};

struct LineValue {
    bool alive = false;
    int placed = 0;
    int cleared = 0;  // cells
    Openness openness;
};

struct SolverLine {
    std::array<LineStep, kTraySlots> steps{};
    int count = 0;
    LineValue value;
    Bits board = 0;  // the board the line leaves
};

struct SolverStats {
    int64_t nodes = 0;     // positions expanded, both passes
    int64_t measured = 0;  // boards whose openness was measured
    size_t positions = 0;  // positions remembered
    int symmetries = 1;    // symmetries of the root (1: none but the identity)
};

class Solver {
  public:
    explicit Solver(const PieceCatalog& catalog);

    SolverLine Solve(const GameState& state);
    // The line's first placement as an action of that game; none when no piece fits.
    std::optional<Place> Choose(const Game& game);
    const SolverStats& stats() const { return stats_; }

  private:
    struct Piece {
        int slot = 0;
        const AnchorMask* mask = nullptr;
        int piece = kNoPiece;
        int rotation = 0;
        int twin = -1;  // an earlier slot holding the same shape
    };
    struct Bomb {
        int cell = 0;
        int steps = 0;
    };
    struct Node {
        Bits board = 0;
        unsigned remaining = 0;  // bit i: pieces_[i] is still to place
        unsigned bombs = 0;      // bit i: bombs_[i] is live
        int depth = 0;
    };
    struct Child {
        Node node;
        int piece = 0;  // index into pieces_
        int anchor = 0;
        Bits cells = 0;
        Bits cleared = 0;
        bool blast = false;
        int contact = 0;  // sides against blocks and walls
        int bound = -1;   // the most open board it can lead to, when measured
    };

    void Prepare(const GameState& state);
    void FindSymmetries();
    bool Canonical(Bits cells) const;
    bool Branches(const Node& node, int i) const;
    Child Step(const Node& node, int i, int anchor) const;
    int Best(const Node& node);
    int BestLast(const Node& node, int i);
    int BlocksLeft(const Node& node) const;
    // What the pieces still to place can do to lines: their blocks, and the counts they can lay on
    // one row and on one column (bit k: k blocks).
    struct Reach {
        int blocks = 0;
        uint32_t rowSums = 1;
        uint32_t columnSums = 1;
    };
    Reach ReachOf(const Node& node) const;
    int Ceiling(const Node& node) const;
    int HolesLeft(const Node& node, Bits board, int blocksLeft) const;
    // `bound`: the node's Bound when already known, else -1.
    void Refine(const Node& node, int prefix, int bound = -1);
    int Bound(const Node& node, int prefix);
    int Beating(int freeCells, int holes) const;
    void Consider(const Node& leaf, int prefix);
    TranspositionTable::Key KeyOf(const Node& node) const;

    const PieceCatalog* catalog_;
    std::vector<std::array<AnchorMask, 4>> masks_;  // per template, per quarter turn
    BoardOpenness openness_;
    TranspositionTable table_;
    SolverStats stats_;

    // The search under way.
    std::vector<Piece> pieces_;
    std::vector<Bomb> bombs_;
    std::vector<int> symmetries_;  // of the root board and tray, identity excluded
    int blocksToPlace_ = 0;
    int target_ = 0;
    int bestOpenness_ = 0;
    int ceiling_ = 0;  // no line can be more open
    bool found_ = false;
    std::array<LineStep, kTraySlots> path_{};
    SolverLine best_;
};

}  // namespace rules
