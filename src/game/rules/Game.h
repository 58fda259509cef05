#pragma once
// The rules of one game: the state, the queries a player's move needs, and the actions that are
// the only way the state changes. Plain C++: no engine, no scene, no clock but the ticks it is
// given, no randomness but its own stream.
//
// Order of one placement (as the game has always shown it): the piece's blocks score, the tray
// is refilled by the mode's rule, full rows and columns are cleared and score one point a cell,
// then in the bomb mode the bombs count down (one reaching zero takes its cell and loses the
// game) and every fifth counted placement a new bomb goes on an occupied cell.
#include <vector>

#include "game/rules/Actions.h"
#include "game/rules/GameState.h"
#include "game/rules/Outcome.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

struct Placement {
    int row = 0;
    int col = 0;
    bool operator==(const Placement&) const = default;
};

struct PlacementPreview {
    bool fits = false;
    Bits cells = 0;      // the piece's cells
    Bits lineCells = 0;  // the cells of every row and column it would complete
};

class Game {
  public:
    static constexpr int kMaxStepShowBomb = 5;   // counted placements between two bombs
    static constexpr int kMaxStepsBombItem = 9;  // placements a new bomb has left
    static constexpr int kRescueFirstRow = 2;    // a rescue clears rows 2 .. 7
    static constexpr int kRescueLastRow = 7;

    explicit Game(const PieceCatalog& catalog) : catalog_(&catalog) {}
    Game(const PieceCatalog& catalog, GameState state) : catalog_(&catalog), state_(std::move(state)) {}

    // A fresh game: empty board, score 0, three random pieces (none while `tutorial`: its steps
    // lay out their own). `rng` is the stream the game deals from.
    static GameState NewGame(const PieceCatalog& catalog, GameMode mode, Rng rng, int best, bool tutorial,
                             ScoreRules scoring = {});

    const GameState& state() const { return state_; }
    const PieceCatalog& catalog() const { return *catalog_; }
    void Load(GameState state) { state_ = std::move(state); }

    // Queries.
    bool Occupied(int cell) const { return Has(state_.position.cells, cell); }
    const Shape* SlotShape(int slot) const;
    bool Fits(int slot, int row, int col) const;
    PlacementPreview Preview(int slot, int row, int col) const;
    // Up to `max` placements of the slot's piece, in the order of their anchor cells.
    int FitCount(int slot, int max, std::vector<Placement>* found = nullptr) const;
    bool AnyFit() const;
    // The tray holds a piece and none of them fits anywhere.
    bool Stuck() const;
    bool Lost() const { return state_.lostToBomb || Stuck(); }
    bool CanUndo() const { return !state_.tutorial && !state_.lostToBomb && !state_.undo.empty(); }
    // True when the mode refills a slot after each placement (timed, bomb; never in the tutorial).
    bool SingleRefills() const { return !state_.tutorial && state_.mode != GameMode::CLASSIC; }

    bool Query(const Action& action) const;
    // Applies a legal action; an illegal one changes nothing and returns applied = false.
    Outcome Execute(const Action& action);

  private:
    bool Legal(const Place& a) const;
    bool Legal(const UseBooster& a) const;
    bool Legal(const Undo&) const { return CanUndo(); }
    bool Legal(const OfferRescue& a) const;
    bool Legal(const Rescue&) const { return state_.freeReviveUsed || state_.secondChanceUsed; }
    bool Legal(const Fall&) const { return true; }
    bool Legal(const Deal&) const { return !catalog_->empty(); }
    bool Legal(const Tick& a) const { return a.seconds >= 0 && a.seconds <= 1; }
    bool Legal(const FillBar& a) const {
        return state_.mode == GameMode::TIMED && !state_.tutorial && a.amount > 0 && a.amount <= 1;
    }
    bool Legal(const LayOut& a) const;
    bool Legal(const EndTutorial&) const { return state_.tutorial; }
    bool Legal(const Assist&) const { return !state_.assisted && !state_.tutorial; }

    void Apply(const Place& a, Outcome& out);
    void Apply(const UseBooster& a, Outcome& out);
    void Apply(const Undo& a, Outcome& out);
    void Apply(const OfferRescue& a, Outcome& out);
    void Apply(const Rescue& a, Outcome& out);
    void Apply(const Fall& a, Outcome& out);
    void Apply(const Deal& a, Outcome& out);
    void Apply(const Tick& a, Outcome& out);
    void Apply(const FillBar& a, Outcome& out);
    void Apply(const LayOut& a, Outcome& out);
    void Apply(const EndTutorial& a, Outcome& out);
    void Apply(const Assist&, Outcome&) { state_.assisted = true; }

    // Shared steps.
    void AddPoints(int points, Outcome& out);
    void RemoveCells(Bits cells);
    void ClearFullLines(Outcome& out);
    void EmptySlotAndRefill(int slot, Outcome& out);
    void DealRandom();
    void CountBombs(Outcome& out);
    void PlaceNewBomb(Outcome& out);
    void PushUndo(UndoStep step);
    void BarChanged(Outcome& out);
    void ResetBar();

    const PieceCatalog* catalog_;
    GameState state_;
};

}  // namespace rules
