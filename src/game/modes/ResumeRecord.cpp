/*
 * Turns the rules' state of a game into its stored record and back. Write copies the current
 * position and gives each undo step the whole position before it. Read rebuilds the current
 * position first, repairing it through a Reader, and then walks the undo steps from the newest to
 * the oldest, because an older kind of step can only be worked out from the position after it. If
 * no usable tray is left, the rules deal one at the end.
 */
#include "game/modes/ResumeRecord.h"

#include <algorithm>

#include "game/rules/Game.h"
#include "game/rules/Scoring.h"

using rules::Bits;
using rules::GameState;
using rules::Position;

namespace ResumeRecord {
namespace {

std::vector<int> CellList(Bits cells) {
    std::vector<int> out;
    rules::ForEachCell(cells, [&out](int cell) { out.push_back(cell); });
    return out;
}

std::array<int, 3> TrayIds(const rules::Tray& tray) {
    return {tray[0].piece, tray[1].piece, tray[2].piece};
}

// Stores the position before a step, except for the ids of its tray, which WriteStep puts in
// step.pieces. Bombs are appended without clearing the list, so the step must be a new one.
void WriteBefore(const Position& before, DataPlacePiece& step) {
    step.hasBefore = true;
    step.blocksBefore = CellList(before.cells);
    step.colorsBefore.clear();
    // Colours pair with cells by place in the list: colorsBefore[i] belongs to blocksBefore[i].
    // Reader::Colours ignores the colours altogether when the two lengths differ.
    for (int cell : step.blocksBefore) step.colorsBefore.push_back(before.colour[static_cast<size_t>(cell)]);
    for (const rules::Bomb& b : before.bombs) step.bombsBefore.push_back({b.cell, b.steps});
    for (size_t i = 0; i < 3; ++i) step.rotationsBefore[i] = before.tray[i].rotation;
    step.stepBombBefore = before.bombCounter;
}

DataPlacePiece WriteStep(const rules::UndoStep& u) {
    DataPlacePiece step;
    step.pieces = TrayIds(u.before.tray);
    // ReadStep knows a booster step by an empty blocksHideIndex without DestroyLine, so a booster
    // fills only blocksShowIndex. For a placement with destroyLine set, that same list holds the
    // whole board before the drop.
    if (u.kind == rules::StepKind::Placement) {
        step.blocksHideIndex = CellList(u.placed);
        step.DestroyLine = u.destroyLine;
        if (u.destroyLine) step.blocksShowIndex = CellList(u.before.cells);
    } else {
        step.blocksShowIndex = CellList(u.removed);
    }
    WriteBefore(u.before, step);
    return step;
}

// Converts stored lists into the rules' types, leaving out what a game cannot hold. It keeps
// references, so the catalog and the list of problems must outlive it. Colours and turns that do
// not fit are put right without a problem being noted.
class Reader {
  public:
    Reader(const rules::PieceCatalog& catalog, std::vector<std::string>& problems)
        : catalog_(catalog), problems_(problems) {}

    // Cells by index, each once and on the board.
    Bits CellsOf(const std::vector<int>& list, const char* what) {
        Bits cells = 0;
        for (int index : list) {
            // A bad entry costs only itself: {3, 3, -1} gives cell 3 alone and two problems.
            if (index < 0 || index >= rules::kCellCount) {
                Problem(std::string(what) + " names cell " + std::to_string(index) + ", off the board");
            } else if (rules::Has(cells, index)) {
                Problem(std::string(what) + " lists cell " + std::to_string(index) + " twice");
            } else {
                cells |= rules::CellBit(index);
            }
        }
        return cells;
    }

    // p.cells must be filled before this call, since a colour is taken only for an occupied cell.
    // A colour is a piece id: one the catalog does not know leaves the cell's colour as it was.
    void Colours(const std::vector<int>& cells, const std::vector<int>& colours, Position& p) {
        if (colours.size() != cells.size()) return;  // older records: every cell in the plain colour
        for (size_t i = 0; i < cells.size(); ++i) {
            const int cell = cells[i];
            if (cell < 0 || cell >= rules::kCellCount || !rules::Has(p.cells, cell)) continue;
            if (catalog_.Has(colours[i])) p.colour[static_cast<size_t>(cell)] = static_cast<int8_t>(colours[i]);
        }
    }

    rules::Tray Tray(const std::array<int, 3>& ids, const std::array<int, 3>& turns) {
        rules::Tray tray;
        for (size_t i = 0; i < 3; ++i) {
            // A slot that is passed over stays empty, so the other pieces keep their places in the
            // tray.
            if (ids[i] == rules::kNoPiece) continue;
            if (!catalog_.Has(ids[i])) {
                Problem("tray slot " + std::to_string(i) + " holds unknown piece " + std::to_string(ids[i]));
                continue;
            }
            // The mask brings any stored number of turns into 0..3: 5 becomes 1 and -1 becomes 3.
            tray[i] = {ids[i], turns[i] & 3};
        }
        return tray;
    }

    // Bombs lie on occupied cells: a stored bomb brings its block, as the restore always showed.
    // A bomb with nothing left has gone off, its block is gone and scored, and the game is lost.
    rules::BombList Bombs(const std::vector<BombDetail>& details, Position& p, bool& goneOff) {
        rules::BombList bombs;
        for (const BombDetail& d : details) {
            if (d.bombIndex < 0 || d.bombIndex >= rules::kCellCount) {
                Problem("bomb on cell " + std::to_string(d.bombIndex) + " dropped: there is no such cell");
                continue;
            }
            // Compares with the bombs kept so far, so the first live bomb on a cell wins.
            if (std::any_of(bombs.begin(), bombs.end(), [&](const rules::Bomb& b) { return b.cell == d.bombIndex; })) {
                Problem("second bomb on cell " + std::to_string(d.bombIndex) + " dropped");
                continue;
            }
            // Tested before the limit on bombs, so that a bomb that went off still ends the game
            // when the list is already full.
            if (d.stepBomb <= 0) {
                goneOff = true;
                p.cells &= ~rules::CellBit(d.bombIndex);
                p.colour[static_cast<size_t>(d.bombIndex)] = -1;
                continue;
            }
            if (bombs.full()) {
                Problem("bomb on cell " + std::to_string(d.bombIndex) + " dropped: more bombs than a game holds");
                continue;
            }
            p.cells |= rules::CellBit(d.bombIndex);
            // Only the upper end needs a limit here, as countdowns of 0 and less were dealt with
            // above.
            bombs.push_back({d.bombIndex, std::min(d.stepBomb, rules::Game::kMaxStepsBombItem)});
        }
        return bombs;
    }

    // A score out of range is moved to the nearest end and reported: -5 becomes 0.
    int Score(int value, const char* what) {
        const int clamped = std::clamp(value, 0, rules::kMaxScore);
        if (clamped != value) Problem(std::string(what) + " " + std::to_string(value) + " is out of range");
        return clamped;
    }

    void Problem(std::string text) { problems_.push_back(std::move(text)); }

  private:
    const rules::PieceCatalog& catalog_;
    std::vector<std::string>& problems_;
};

// Older steps name only the cells to hide or show; the position before each is rebuilt from the
// one after it, the last step's from the game as it stands.
Position BeforeFromOldStep(const DataPlacePiece& step, const Position& after, Reader& reader) {
    // Starts from the position after and takes the step back, in one of three ways: DestroyLine
    // replaces the whole board, a booster step puts its removed cells back, and a plain placement
    // takes its cells off again.
    Position before = after;
    if (step.DestroyLine) {
        before.cells = reader.CellsOf(step.blocksShowIndex, "an undo step");
        // Such a step stored no colours. Cells occupied both before and after take theirs from the
        // position after; those cleared since come back uncoloured.
        before.colour = Position::Uncoloured();
        rules::ForEachCell(before.cells & after.cells, [&](int c) {
            before.colour[static_cast<size_t>(c)] = after.colour[static_cast<size_t>(c)];
        });
    } else if (step.blocksHideIndex.empty()) {
        before.cells |= reader.CellsOf(step.blocksShowIndex, "an undo step");
    } else {
        const Bits placed = reader.CellsOf(step.blocksHideIndex, "an undo step");
        before.cells &= ~placed;
        rules::ForEachCell(placed, [&](int c) { before.colour[static_cast<size_t>(c)] = -1; });
    }
    // Older steps kept no bombs: those of the position after stay where their blocks still are.
    before.bombs.EraseIf([&](const rules::Bomb& b) { return !rules::Has(before.cells, b.cell); });
    return before;
}

// Rebuilds one undo step. `after` is the position the step led to, and is used only when the step
// did not store its own position before.
rules::UndoStep ReadStep(const DataPlacePiece& step, const Position& after, Reader& reader) {
    rules::UndoStep u;
    const bool booster = !step.DestroyLine && step.blocksHideIndex.empty();
    u.kind = booster ? rules::StepKind::Booster : rules::StepKind::Placement;
    u.destroyLine = step.DestroyLine;
    if (booster) u.removed = reader.CellsOf(step.blocksShowIndex, "an undo step");
    else u.placed = reader.CellsOf(step.blocksHideIndex, "an undo step");
    if (!step.hasBefore) {
        u.before = BeforeFromOldStep(step, after, reader);
    } else {
        // The order matters: Colours looks at the cells just set, and Bombs then adds the block
        // under a live bomb or removes the one under a spent bomb.
        u.before.cells = reader.CellsOf(step.blocksBefore, "an undo step");
        reader.Colours(step.blocksBefore, step.colorsBefore, u.before);
        // Not passed on: a spent bomb in a past position loses its block there, but does not mark
        // the current game as lost.
        bool goneOff = false;
        u.before.bombs = reader.Bombs(step.bombsBefore, u.before, goneOff);
        u.before.bombCounter = std::clamp(step.stepBombBefore, 0, rules::Game::kMaxStepShowBomb);
    }
    // Set for both kinds of step. A position rebuilt from the one after it still carries that
    // later tray, which this replaces with the step's own.
    u.before.tray = reader.Tray(step.pieces, step.rotationsBefore);
    return u;
}

// A full line is never left on a stored board by this version; one stored by an earlier one (the
// game was closed between a drop and its clear) is cleared and scored now.
void ClearLeftoverLines(GameState& s, Reader& reader) {
    // Rows and columns are found before anything is removed, so a row and a column that cross both
    // count as full. Their shared cell is a single bit: on a board of 10 by 10 the two clear and
    // score 19 cells, not 20.
    const unsigned rows = rules::FullRows(s.position.cells);
    const unsigned cols = rules::FullColumns(s.position.cells);
    const Bits cells = rules::LineCells(rows, cols);
    if (!cells) return;
    reader.Problem("a full line was left on the board; cleared and scored");
    s.position.cells &= ~cells;
    rules::ForEachCell(cells, [&](int c) { s.position.colour[static_cast<size_t>(c)] = -1; });
    // A bomb in a cleared line goes with its block, since bombs lie only on occupied cells.
    s.position.bombs.EraseIf([&](const rules::Bomb& b) { return rules::Has(cells, b.cell); });
    s.score = rules::SaturatingAdd(s.score, rules::Count(cells));
}

}  // namespace

// Overwrites a record that may still hold an earlier state, so the lists filled by appending are
// emptied first. The colours follow the order of blocksModeIndex, which is how Read matches them
// again.
void Write(const GameState& s, DataMode& r) {
    r.gameMode = s.mode;
    r.freeReviveUsed = s.freeReviveUsed;
    r.secondChanceUsed = s.secondChanceUsed;
    r.currentScore = s.score;
    r.bestScore = s.best;
    r.blocksModeIndex = CellList(s.position.cells);
    r.blocksModeColor.clear();
    for (int cell : r.blocksModeIndex) r.blocksModeColor.push_back(s.position.colour[static_cast<size_t>(cell)]);
    r.pieces = TrayIds(s.position.tray);
    for (size_t i = 0; i < 3; ++i) r.piecesRotation[i] = s.position.tray[i].rotation;
    r.bombDetails.clear();
    for (const rules::Bomb& b : s.position.bombs) r.bombDetails.push_back({b.cell, b.steps});
    r.stepBomb = s.position.bombCounter;
    r.dataPlacePieces.clear();
    for (const rules::UndoStep& u : s.undo) r.dataPlacePieces.push_back(WriteStep(u));
    r.lostToBomb = s.lostToBomb;
    r.assisted = s.assisted;
}

GameState Read(const DataMode& r, const rules::PieceCatalog& catalog, rules::Rng rng,
               std::vector<std::string>& problems) {
    Reader reader(catalog, problems);
    GameState s;
    s.mode = r.gameMode;
    s.rng = rng;
    s.freeReviveUsed = r.freeReviveUsed;
    s.secondChanceUsed = r.secondChanceUsed;
    s.score = reader.Score(r.currentScore, "score");
    s.best = std::max(reader.Score(r.bestScore, "best score"), s.score);
    Position& p = s.position;
    p.cells = reader.CellsOf(r.blocksModeIndex, "the board");
    reader.Colours(r.blocksModeIndex, r.blocksModeColor, p);
    bool goneOff = false;
    p.bombs = reader.Bombs(r.bombDetails, p, goneOff);
    // Reported only when the record did not already say that the game was lost to a bomb.
    if (goneOff && !r.lostToBomb) problems.push_back("a bomb had gone off; the game ends");
    s.lostToBomb = r.lostToBomb || goneOff;
    s.assisted = r.assisted;
    p.tray = reader.Tray(r.pieces, r.piecesRotation);
    // The bomb count is written but, as the game has always done, not read back.
    ClearLeftoverLines(s, reader);

    // The newest steps are the ones kept, since undo starts from them and each position leads to
    // the one before.
    const size_t keep = std::min(r.dataPlacePieces.size(), rules::kMaxUndoSteps);
    if (r.dataPlacePieces.size() > keep) {
        problems.push_back(std::to_string(r.dataPlacePieces.size()) + " undo steps stored; the last " +
                           std::to_string(keep) + " kept");
    }
    // The walk starts from the repaired board, with spent bombs and leftover lines already gone.
    Position after = p;
    std::vector<rules::UndoStep> steps;
    for (size_t i = 0; i < keep; ++i) {
        // Counts back from the end of the list, where the newest step is: with 5 steps stored and
        // 3 kept, it reads indexes 4, 3 and 2.
        const DataPlacePiece& step = r.dataPlacePieces[r.dataPlacePieces.size() - 1 - i];
        steps.push_back(ReadStep(step, after, reader));
        after = steps.back().before;
    }
    // The steps were gathered newest first; reversing them restores the stored order, oldest
    // first.
    s.undo.assign(steps.rbegin(), steps.rend());

    // In an older record a tray of only 0 and -1 counts as none: the dealer deals afresh.
    const bool anyPiece = std::any_of(p.tray.begin(), p.tray.end(), [](auto& slot) { return !slot.empty(); });
    // exactTray cannot save a tray without a known piece: if every slot was emptied by
    // Reader::Tray, a new one is dealt.
    const bool hasTray = anyPiece && (r.exactTray || r.HasPieces());
    if (!hasTray) {
        // The state is moved into the game, so from here on the result must come from game.state()
        // and not from s.
        rules::Game game(catalog, std::move(s));
        game.Execute(rules::Deal{});
        return game.state();
    }
    return s;
}

}  // namespace ResumeRecord
