#include "game/rules/Solver.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>

#include "game/rules/BoardSymmetry.h"

namespace rules {
namespace {
// A line's rank as one number: alive, then pieces placed, then cells cleared.
constexpr int kPlacedUnit = 1 << 12;
constexpr int kAlive = 1 << 20;
constexpr int Cleared(int key) {
    return key & (kPlacedUnit - 1);
}
constexpr int Placed(int key) {
    return (key % kAlive) / kPlacedUnit;
}

constexpr std::array<Bits, kBoardSize> kRows = [] {
    std::array<Bits, kBoardSize> rows{};
    for (int i = 0; i < kBoardSize; ++i) rows[static_cast<size_t>(i)] = RowMask(i);
    return rows;
}();
constexpr std::array<Bits, kBoardSize> kColumns = [] {
    std::array<Bits, kBoardSize> cols{};
    for (int i = 0; i < kBoardSize; ++i) cols[static_cast<size_t>(i)] = ColumnMask(i);
    return cols;
}();
constexpr Bits kLeftColumn = ColumnMask(0);
constexpr Bits kRightColumn = ColumnMask(kBoardSize - 1);
constexpr Bits kFloor = RowMask(0);
constexpr Bits kTop = RowMask(kBoardSize - 1);

// The full rows and columns among those a placement spans.
Bits ClearedBy(Bits after, int anchor, const AnchorMask& mask) {
    Bits cleared = 0;
    const int row = RowOf(anchor), col = ColumnOf(anchor);
    for (int i = 0; i < mask.height(); ++i) {
        const Bits line = kRows[static_cast<size_t>(row + i)];
        if ((after & line) == line) cleared |= line;
    }
    for (int j = 0; j < mask.width(); ++j) {
        const Bits line = kColumns[static_cast<size_t>(col + j)];
        if ((after & line) == line) cleared |= line;
    }
    return cleared;
}

// Free cells of the rows with 1 .. `rowMax` free cells and of the columns with 1 .. `colMax`:
// only a placement that covers one of them can complete a line.
Bits NearlyFullLines(Bits board, int rowMax, int colMax) {
    const Bits free = ~board & kAllCells;
    Bits cells = 0;
    for (int i = 0; i < kBoardSize; ++i) {
        const Bits row = free & kRows[static_cast<size_t>(i)];
        const int rowFree = Count(row);
        if (rowFree > 0 && rowFree <= rowMax) cells |= row;
        const Bits col = free & kColumns[static_cast<size_t>(i)];
        const int colFree = Count(col);
        if (colFree > 0 && colFree <= colMax) cells |= col;
    }
    return cells;
}

// The cells of the rows and columns the pieces still to place could complete: no more free
// cells than they have blocks, and a number they can lay on one line. No other line can clear,
// as clearing only empties lines.
Bits CompletableLines(Bits board, int blocks, uint32_t rowSums, uint32_t columnSums) {
    const Bits free = ~board & kAllCells;
    Bits cells = 0;
    for (int i = 0; i < kBoardSize; ++i) {
        const Bits row = kRows[static_cast<size_t>(i)];
        const int rowCost = Count(free & row);
        if (rowCost <= blocks && ((rowSums >> rowCost) & 1)) cells |= row;
        const Bits col = kColumns[static_cast<size_t>(i)];
        const int columnCost = Count(free & col);
        if (columnCost <= blocks && ((columnSums >> columnCost) & 1)) cells |= col;
    }
    return cells;
}

// What the pieces still to place can add to one line: bit k set when some of them, each laying
// one of its rows (`columns`) there or nothing, put exactly k blocks on it.
uint32_t LineSums(std::span<const uint32_t> counts) {
    uint32_t sums = 1;  // nothing placed there
    for (uint32_t c : counts) {
        uint32_t next = sums;
        for (int k = 1; k < 32; ++k) {
            if (c & (1u << k)) next |= sums << k;
        }
        sums = next;
    }
    return sums;
}

// The most cells the pieces still to place could clear. A line clears only once its free cells
// are filled, by a number of blocks the pieces can lay on one line (`rowSums`, `columnSums`);
// rows (or columns) share no cell, so the rows that clear need no more free cells between them
// than there are blocks. A cell clears a second time only after a block lands on it again, which
// takes a row and a column, or a whole line filled afresh.
int MostCleared(Bits board, int blocks, uint32_t rowSums, uint32_t columnSums) {
    const Bits free = ~board & kAllCells;
    std::array<int, kBoardSize> rows{}, cols{};
    for (int i = 0; i < kBoardSize; ++i) {
        rows[static_cast<size_t>(i)] = Count(free & kRows[static_cast<size_t>(i)]);
        cols[static_cast<size_t>(i)] = Count(free & kColumns[static_cast<size_t>(i)]);
    }
    auto lines = [blocks](std::array<int, kBoardSize>& costs, uint32_t sums) {
        std::sort(costs.begin(), costs.end());
        int n = 0, spent = 0;
        for (int cost : costs) {
            if (spent + cost > blocks) break;
            if (!(sums & (1u << cost))) continue;
            spent += cost;
            ++n;
        }
        return n;
    };
    const int cheapest = std::min(*std::min_element(rows.begin(), rows.end()),
                                  *std::min_element(cols.begin(), cols.end()));
    const int r = lines(rows, rowSums), c = lines(cols, columnSums);
    if (r + c == 0) return 0;
    int cells = kBoardSize * (r + c) - r * c;
    const bool refill =
        ((rowSums | columnSums) & (1u << kBoardSize)) && cheapest + kBoardSize <= blocks;
    if ((r > 0 && c > 0) || refill) cells += blocks;
    return cells;
}

// Sides of the placed cells that touch a block or a wall.
int Contact(Bits cells, Bits board) {
    return Count(((cells & ~kLeftColumn) >> 1) & board) +
           Count(((cells & ~kRightColumn) << 1) & board) + Count((cells >> kBoardSize) & board) +
           Count(((cells << kBoardSize) & kAllCells) & board) + Count(cells & kLeftColumn) +
           Count(cells & kRightColumn) + Count(cells & kFloor) + Count(cells & kTop);
}
}  // namespace

Solver::Solver(const PieceCatalog& catalog) : catalog_(&catalog), openness_(catalog) {
    for (int piece = 0; piece < catalog.size(); ++piece) {
        std::array<AnchorMask, 4> turns;
        for (int r = 0; r < 4; ++r)
            turns[static_cast<size_t>(r)] = AnchorMask(catalog.ShapeOf(piece, r));
        masks_.push_back(turns);
    }
}

void Solver::Prepare(const GameState& state) {
    pieces_.clear();
    bombs_.clear();
    blocksToPlace_ = 0;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const Slot& s = state.position.tray[static_cast<size_t>(slot)];
        if (!catalog_->Has(s.piece)) continue;
        Piece p{slot, &masks_[static_cast<size_t>(s.piece)][static_cast<size_t>(s.rotation & 3)],
                s.piece, s.rotation & 3};
        for (int j = static_cast<int>(pieces_.size()) - 1; j >= 0 && p.twin < 0; --j) {
            if (pieces_[static_cast<size_t>(j)].mask->origin() == p.mask->origin()) p.twin = j;
        }
        blocksToPlace_ += p.mask->blocks();
        pieces_.push_back(p);
    }
    if (state.mode == GameMode::BOMB && !state.tutorial) {
        for (const rules::Bomb& b : state.position.bombs) {
            if (bombs_.size() < 16 && b.steps > 0 && Has(state.position.cells, b.cell))
                bombs_.push_back({b.cell, b.steps});
        }
    }
}

void Solver::FindSymmetries() {
    symmetries_.clear();
    const Bits board = best_.board;
    std::vector<Bits> shapes;
    for (const Piece& p : pieces_) shapes.push_back(p.mask->origin());
    std::sort(shapes.begin(), shapes.end());
    for (int g = 1; g < kSymmetries; ++g) {
        if (MapCells(g, board) != board) continue;
        std::vector<Bits> mapped;
        for (const Piece& p : pieces_) mapped.push_back(Normalised(MapCells(g, p.mask->origin())));
        std::sort(mapped.begin(), mapped.end());
        if (mapped != shapes) continue;
        const bool bombsKept = std::all_of(bombs_.begin(), bombs_.end(), [&](const Bomb& b) {
            const int to = MapCell(g, b.cell);
            return std::any_of(bombs_.begin(), bombs_.end(),
                               [&](const Bomb& o) { return o.cell == to && o.steps == b.steps; });
        });
        if (bombsKept) symmetries_.push_back(g);
    }
    stats_.symmetries = static_cast<int>(symmetries_.size()) + 1;
}

bool Solver::Canonical(Bits cells) const {
    return std::none_of(symmetries_.begin(), symmetries_.end(),
                        [cells](int g) { return MapCells(g, cells) < cells; });
}

bool Solver::Branches(const Node& node, int i) const {
    if (!(node.remaining & (1u << i))) return false;
    const int twin = pieces_[static_cast<size_t>(i)].twin;
    return twin < 0 || !(node.remaining & (1u << twin));
}

TranspositionTable::Key Solver::KeyOf(const Node& node) const {
    return {node.board, node.remaining | (node.bombs << 8)};
}

Solver::Child Solver::Step(const Node& node, int i, int anchor) const {
    const AnchorMask& mask = *pieces_[static_cast<size_t>(i)].mask;
    Child c;
    c.piece = i;
    c.anchor = anchor;
    c.cells = mask.CellsAt(anchor);
    const Bits after = node.board | c.cells;
    c.cleared = ClearedBy(after, anchor, mask);
    c.node = {after & ~c.cleared, node.remaining & ~(1u << i), node.bombs, node.depth + 1};
    for (size_t b = 0; b < bombs_.size(); ++b) {
        if (!(c.node.bombs & (1u << b))) continue;
        if (Has(c.cleared, bombs_[b].cell)) {
            c.node.bombs &= ~(1u << b);  // defused with its block
        } else if (bombs_[b].steps == c.node.depth) {
            c.blast = true;
            c.node.board &= ~CellBit(bombs_[b].cell);
        }
    }
    return c;
}

int Solver::Best(const Node& node) {
    if (node.remaining == 0) return kAlive;
    const TranspositionTable::Key key = KeyOf(node);
    // The last piece is quicker to place again than to look up.
    if (std::popcount(node.remaining) == 1) {
        ++stats_.nodes;
        return BestLast(node, std::countr_zero(node.remaining));
    }
    if (node.depth > 0) {
        if (const auto known = table_.Find(key)) return *known;
    }
    ++stats_.nodes;
    int best = 0;  // stuck: nothing more placed
    const int ceiling = Ceiling(node);
    for (int i = 0; i < static_cast<int>(pieces_.size()) && best < ceiling; ++i) {
        if (!Branches(node, i)) continue;
        Bits anchors = pieces_[static_cast<size_t>(i)].mask->Fits(node.board);
        while (anchors && best < ceiling) {
            const int anchor = FirstCell(anchors);
            anchors &= anchors - 1;
            const Child c = Step(node, i, anchor);
            if (node.depth == 0 && !Canonical(c.cells)) continue;
            const int after = c.blast ? 0 : Best(c.node);
            best = std::max(best, kPlacedUnit + Count(c.cleared) + after);
        }
    }
    if (node.depth > 0) table_.Store(key, best);
    return best;
}

int Solver::BlocksLeft(const Node& node) const {
    int blocks = 0;
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        if (node.remaining & (1u << i)) blocks += pieces_[static_cast<size_t>(i)].mask->blocks();
    }
    return blocks;
}

// The best any line from here could do: every piece placed and all cleared that could clear,
// unless a bomb goes off first on a cell that no line the pieces could complete crosses.
Solver::Reach Solver::ReachOf(const Node& node) const {
    Reach r;
    std::array<uint32_t, kTraySlots> rowCounts{}, columnCounts{};
    size_t n = 0;
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        if (!(node.remaining & (1u << i))) continue;
        const AnchorMask& mask = *pieces_[static_cast<size_t>(i)].mask;
        r.blocks += mask.blocks();
        rowCounts[n] = mask.rowCounts();
        columnCounts[n++] = mask.columnCounts();
    }
    r.rowSums = LineSums({rowCounts.data(), n});
    r.columnSums = LineSums({columnCounts.data(), n});
    return r;
}

int Solver::Ceiling(const Node& node) const {
    const Reach reach = ReachOf(node);
    const int most = std::min(
        kPlacedUnit - 1, MostCleared(node.board, reach.blocks, reach.rowSums, reach.columnSums));
    const int left = std::popcount(node.remaining);
    int ceiling = kAlive + left * kPlacedUnit + most;
    const Bits free = ~node.board & kAllCells;
    for (size_t b = 0; b < bombs_.size(); ++b) {
        const int until = bombs_[b].steps - node.depth;  // placements before it goes off
        if (!(node.bombs & (1u << b)) || until > left) continue;
        const int rowCost = Count(free & kRows[static_cast<size_t>(RowOf(bombs_[b].cell))]);
        const int columnCost =
            Count(free & kColumns[static_cast<size_t>(ColumnOf(bombs_[b].cell))]);
        const bool defusable =
            (rowCost <= reach.blocks && ((reach.rowSums >> rowCost) & 1)) ||
            (columnCost <= reach.blocks && ((reach.columnSums >> columnCost) & 1));
        if (!defusable) ceiling = std::min(ceiling, until * kPlacedUnit + most);
    }
    return ceiling;
}

// The last piece: most boards need no look at its single placements.
int Solver::BestLast(const Node& node, int i) {
    const AnchorMask& mask = *pieces_[static_cast<size_t>(i)].mask;
    const Bits fits = mask.Fits(node.board);
    if (!fits) return 0;
    bool imminent = false;
    for (size_t b = 0; b < bombs_.size(); ++b) {
        imminent = imminent || ((node.bombs & (1u << b)) && bombs_[b].steps == node.depth + 1);
    }
    // Anywhere it fits it places (and a bomb due now goes off); only a placement over a free
    // cell of a nearly full line can do better, by clearing.
    int best = imminent ? kPlacedUnit : kAlive + kPlacedUnit;
    const Bits nearlyFull = NearlyFullLines(node.board, mask.width(), mask.height());
    Bits over = 0;
    if (nearlyFull) ForEachCell(mask.origin(), [&](int offset) { over |= nearlyFull >> offset; });
    const Bits tried = fits & over;
    ForEachCell(tried, [&](int anchor) {
        const Child c = Step(node, i, anchor);
        const int key = kPlacedUnit + Count(c.cleared) + (c.blast ? 0 : kAlive);
        best = std::max(best, key);
    });
    return best;
}

int Solver::Bound(const Node& node, int prefix) {
    const int clearedLeft = Cleared(target_) - Cleared(prefix);
    const bool alive = target_ >= kAlive;
    const int blocksLeft = BlocksLeft(node);
    const int freeAfter = Count(~node.board & kAllCells) - (alive ? blocksLeft : 0) + clearedLeft;
    ++stats_.measured;
    if (clearedLeft > 0) {
        // The board left keeps every block that is on no line the pieces could complete: no
        // template fits there that does not fit beside those blocks alone, and a hole among them
        // stays unless a piece can cover it there.
        const Reach reach = ReachOf(node);
        const Bits kept = node.board & ~CompletableLines(node.board, reach.blocks, reach.rowSums,
                                                         reach.columnSums);
        const int holes = HolesLeft(node, kept, blocksLeft);
        return BoardOpenness::Value(freeAfter, holes,
                                    openness_.TemplatesFit(kept, Beating(freeAfter, holes)));
    }
    // Without a clear the board only fills: no template fits that does not fit now, and a hole
    // goes only under a piece that can cover it.
    const int holes = HolesLeft(node, node.board, blocksLeft);
    return BoardOpenness::Value(freeAfter, holes,
                                openness_.TemplatesFit(node.board, Beating(freeAfter, holes)));
}

// The holes of `board` that the pieces still to place cannot all fill.
int Solver::HolesLeft(const Node& node, Bits board, int blocksLeft) const {
    const Bits holeCells = openness_.Holes(board);
    Bits fillable = 0;
    for (int i = 0; i < static_cast<int>(pieces_.size()) && holeCells; ++i) {
        if (!(node.remaining & (1u << i))) continue;
        const AnchorMask& mask = *pieces_[static_cast<size_t>(i)].mask;
        fillable |= mask.Covered(mask.Fits(board)) & holeCells;
    }
    return Count(holeCells) - std::min(blocksLeft, Count(fillable));
}

// The templates a board with these free cells and holes must fit to be more open than the best
// line so far.
int Solver::Beating(int freeCells, int holes) const {
    if (!found_) return 0;
    const int need = bestOpenness_ - BoardOpenness::Value(freeCells, holes, 0);
    return need < 0 ? 0 : need / BoardOpenness::kTemplateWeight + 1;
}

void Solver::Consider(const Node& leaf, int prefix) {
    (void)prefix;
    ++stats_.measured;
    const int freeCells = Count(~leaf.board & kAllCells);
    const int holes = Count(openness_.Holes(leaf.board));
    const int fit = openness_.TemplatesFit(leaf.board, Beating(freeCells, holes));
    const int value = BoardOpenness::Value(freeCells, holes, fit);
    if (found_ && value <= bestOpenness_) return;
    found_ = true;
    bestOpenness_ = value;
    best_.count = leaf.depth;
    std::copy(path_.begin(), path_.begin() + leaf.depth, best_.steps.begin());
    best_.board = leaf.board;
}

void Solver::Refine(const Node& node, int prefix, int bound) {
    if (found_ && bestOpenness_ >= ceiling_) return;
    if (node.remaining == 0) {
        Consider(node, prefix);
        return;
    }
    ++stats_.nodes;
    if (found_ && bound < 0) bound = Bound(node, prefix);
    if (found_ && bound <= bestOpenness_) return;
    std::vector<Child> children;
    bool stuck = true;
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        if (!Branches(node, i)) continue;
        ForEachCell(pieces_[static_cast<size_t>(i)].mask->Fits(node.board), [&](int anchor) {
            Child c = Step(node, i, anchor);
            if (node.depth == 0 && !Canonical(c.cells)) return;
            stuck = false;
            // Most branches end here, on the bound of the board they leave.
            if (found_ && !c.blast && c.node.remaining) {
                c.bound = Bound(c.node, prefix + kPlacedUnit + Count(c.cleared));
                if (c.bound <= bestOpenness_) return;
            }
            c.contact = Contact(c.cells, node.board);
            children.push_back(c);
        });
    }
    if (stuck) {
        Consider(node, prefix);
        return;
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.contact > b.contact; });
    for (const Child& c : children) {
        const int next = prefix + kPlacedUnit + Count(c.cleared);
        if (next + (c.blast ? 0 : Best(c.node)) != target_) continue;
        const Piece& p = pieces_[static_cast<size_t>(c.piece)];
        path_[static_cast<size_t>(node.depth)] = LineStep{
            p.slot,  p.piece,  p.rotation, p.mask->PlaceRow(c.anchor), p.mask->PlaceCol(c.anchor),
            c.cells, c.cleared};
        if (c.blast) {
            Consider(c.node, next);
        } else {
            Refine(c.node, next, c.bound);
        }
        if (found_ && bestOpenness_ >= ceiling_) return;
    }
}

SolverLine Solver::Solve(const GameState& state) {
    stats_ = {};
    best_ = {};
    best_.board = state.position.cells;
    Prepare(state);
    if (state.lostToBomb) {
        best_.value.openness = openness_.Measure(state.position.cells);
        return best_;
    }
    table_.NewSearch();
    FindSymmetries();
    const Node root{state.position.cells, (1u << pieces_.size()) - 1, (1u << bombs_.size()) - 1, 0};
    target_ = Best(root);
    found_ = false;
    // A line that cannot keep the game alive is not worth weighing further: the first found goes.
    ceiling_ = target_ >= kAlive ? Bound(root, 0) : std::numeric_limits<int>::min();
    Refine(root, 0);
    best_.value.openness = openness_.Measure(best_.board);
    best_.value.alive = target_ >= kAlive;
    best_.value.placed = Placed(target_);
    best_.value.cleared = Cleared(target_);
    stats_.positions = table_.size();
    return best_;
}

std::optional<Place> Solver::Choose(const Game& game) {
    const SolverLine line = Solve(game.state());
    if (line.count == 0) return std::nullopt;
    const LineStep& first = line.steps[0];
    const Place place{first.slot, first.row, first.col};
    if (!game.Query(place)) return std::nullopt;
    return place;
}

}  // namespace rules
