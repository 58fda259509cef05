/*
 * Holds the queries, the entry point for actions and the steps that several actions share. Execute
 * asks the matching Legal, runs the matching Apply, then records the tray and whether the player
 * is stuck. The Apply methods change the state directly and rely on that check having passed. The
 * shared steps write what they did into the same Outcome, so points and defused bombs add up over
 * one action.
 */
#include "game/rules/Game.h"

#include <algorithm>

#include "game/rules/Scoring.h"

namespace rules {

GameState Game::NewGame(const PieceCatalog& catalog, GameMode mode, Rng rng, int best, bool tutorial,
                        ScoreRules scoring) {
    GameState s;
    s.mode = mode;
    s.tutorial = tutorial;
    s.best = std::clamp(best, 0, kMaxScore);
    s.rng = rng;
    s.scoring = scoring;
    // The state goes into a temporary Game so that the first deal uses the same code and stream as
    // later ones.
    Game game(catalog, std::move(s));
    if (!tutorial) game.DealRandom();
    return game.state_;
}

// Null stands for a bad slot number as well as a slot without a catalog piece, so callers need
// just one test.
const Shape* Game::SlotShape(int slot) const {
    if (slot < 0 || slot >= kTraySlots) return nullptr;
    const Slot& s = state_.position.tray[static_cast<size_t>(slot)];
    if (!catalog_->Has(s.piece)) return nullptr;
    return &catalog_->ShapeOf(s.piece, s.rotation);
}

bool Game::Fits(int slot, int row, int col) const {
    const Shape* shape = SlotShape(slot);
    return shape && shape->Fits(state_.position.cells, row, col);
}

PlacementPreview Game::Preview(int slot, int row, int col) const {
    PlacementPreview p;
    if (!Fits(slot, row, col)) return p;
    p.fits = true;
    p.cells = SlotShape(slot)->CellsAt(row, col);
    const Bits after = state_.position.cells | p.cells;
    // Lines are found on the board with the piece added, before anything is cleared.
    p.lineCells = LineCells(FullRows(after), FullColumns(after));
    return p;
}

int Game::FitCount(int slot, int max, std::vector<Placement>* found) const {
    if (found) found->clear();
    const Shape* shape = SlotShape(slot);
    if (!shape || max <= 0) return 0;
    const Bits occupied = state_.position.cells;
    int count = 0;
    // The bounds keep the shape on the board: a piece 3 wide tries columns 0 to 7.
    for (int r = 0; r + shape->height() <= kBoardSize; ++r) {
        for (int c = 0; c + shape->width() <= kBoardSize; ++c) {
            // Shifting the shape's mask tests all its cells at once. A shift past the right edge
            // would wrap into the next row, which the column bound prevents.
            if ((shape->origin() << CellIndex(r, c)) & occupied) continue;
            // Reports the anchor's cell rather than the corner of the shape's box, as the two can
            // differ.
            if (found) found->push_back({r + shape->anchorRow(), c + shape->anchorCol()});
            if (++count >= max) return count;
        }
    }
    return count;
}

bool Game::AnyFit() const {
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (FitCount(slot, 1) > 0) return true;
    }
    return false;
}

// An empty tray is not stuck, or a tutorial step would count as lost once its tray is emptied.
bool Game::Stuck() const {
    const Tray& tray = state_.position.tray;
    const bool anyPiece = std::any_of(tray.begin(), tray.end(), [](const Slot& s) { return !s.empty(); });
    return anyPiece && !AnyFit();
}

bool Game::Query(const Action& action) const {
    return std::visit([this](const auto& a) { return Legal(a); }, action);
}

Outcome Game::Execute(const Action& action) {
    Outcome out;
    if (!Query(action)) return out;
    out.applied = true;
    std::visit([this, &out](const auto& a) { Apply(a, out); }, action);
    out.trayAfter = state_.position.tray;
    // Checked after Apply, so it judges the refilled tray on the cleared board.
    out.stuck = Stuck();
    return out;
}

// The second chance opens only once the free revive is spent, and each can be offered once.
bool Game::Legal(const OfferRescue& a) const {
    if (a.kind == RescueKind::FreeRevive) return !state_.freeReviveUsed;
    return state_.freeReviveUsed && !state_.secondChanceUsed;
}

void Game::AddPoints(int points, Outcome& out) {
    state_.score = SaturatingAdd(state_.score, points);
    // An assisted game still scores but leaves the best alone.
    if (!state_.assisted) state_.best = std::max(state_.best, state_.score);
    out.points = SaturatingAdd(out.points, points);
}

// Cells and colours must change together; bombs are left to the caller.
void Game::RemoveCells(Bits cells) {
    Position& p = state_.position;
    p.cells &= ~cells;
    ForEachCell(cells, [&p](int cell) { p.colour[static_cast<size_t>(cell)] = -1; });
}

void Game::ClearFullLines(Outcome& out) {
    Position& p = state_.position;
    LineClear& clear = out.clear;
    // Rows and columns are both read before any cell goes, so crossing lines both clear. Their
    // shared cell counts once: a row and a column give 19 cells and 19 points.
    clear.rows = FullRows(p.cells);
    clear.cols = FullColumns(p.cells);
    clear.cells = LineCells(clear.rows, clear.cols);
    if (!clear.cells) return;
    RemoveCells(clear.cells);
    // A bomb goes with its block.
    p.bombs.EraseIf([&](const Bomb& b) {
        if (!Has(clear.cells, b.cell)) return false;
        out.bombsDefused.push_back(b.cell);
        return true;
    });
    const int cleared = Count(clear.cells);
    clear.lines = LinesOf(cleared);
    clear.praise = PraiseFor(clear.lines);
    clear.points = cleared;
    AddPoints(cleared, out);
}

void Game::DealRandom() {
    for (Slot& s : state_.position.tray) s = {state_.rng.Range(0, catalog_->size()), 0};
}

void Game::EmptySlotAndRefill(int slot, Outcome& out) {
    Tray& tray = state_.position.tray;
    tray[static_cast<size_t>(slot)] = {};
    out.emptiedSlot = slot;
    if (state_.tutorial) {
        // A tutorial step ends with any placement; the next step deals its own pieces.
        tray = {};
        return;
    }
    if (SingleRefills()) {
        // The pieces behind the slot move up and the new one goes last: emptying slot 0 of A, B, C
        // leaves B, C, new.
        for (int j = slot + 1; j < kTraySlots; ++j) tray[static_cast<size_t>(j - 1)] = tray[static_cast<size_t>(j)];
        tray[kTraySlots - 1] = {state_.rng.Range(0, catalog_->size()), 0};
        out.refilled = true;
        return;
    }
    // Classic mode deals again only when all three slots are empty.
    if (std::all_of(tray.begin(), tray.end(), [](const Slot& s) { return s.empty(); })) {
        DealRandom();
        out.dealt = true;
    }
}

void Game::PushUndo(UndoStep step) {
    if (state_.tutorial) return;
    // At the limit the oldest step is dropped, so the latest ones stay undoable.
    if (state_.undo.size() >= kMaxUndoSteps) state_.undo.erase(state_.undo.begin());
    state_.undo.push_back(std::move(step));
}

void Game::Apply(const Deal&, Outcome& out) {
    DealRandom();
    out.dealt = true;
}

}  // namespace rules
