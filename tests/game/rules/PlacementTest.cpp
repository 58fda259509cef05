/*
 * Checks what a placement does to the board, the score and the tray. The table of line cases
 * places one piece on a prepared board and compares the cells cleared, the line count, the praise
 * and the points. Other tests cover the two ways of refilling: classic waits until the tray is
 * empty, while timed and bomb games deal after each placement. The rest cover stuck boards, the
 * preview, which must leave the board as it is, and the rounding behind the line count.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "game/rules/Scoring.h"

namespace rules::test {
namespace {

// One placement and what it must give. The board is drawn with row 9 on top and row 0 at the
// bottom, and row and col are the cell of the piece's top-left block.
struct LineCase {
    const char* name;
    Picture board;
    const char* piece;
    int row, col;
    // Cells cleared, with a cell where a row and a column cross counted once.
    int cleared;
    // Worked out from the cleared cells and not from the rows and columns, so it can be lower than
    // the number of full lines.
    int lines;
    Praise praise;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCases, ScoreTheBlocksThenOnePointACell) {
    const LineCase& c = GetParam();
    Game game(Catalog(), StateWith(GameMode::CLASSIC, c.board, {c.piece, "single", "single"}));
    // Read before the move, because the placement empties the slot.
    const int blocks = game.SlotShape(0)->blocks();
    const Outcome out = game.Execute(Place{0, c.row, c.col});
    ASSERT_TRUE(out.applied);
    EXPECT_EQ(Count(out.clear.cells), c.cleared);
    EXPECT_EQ(out.clear.lines, c.lines);
    EXPECT_EQ(out.clear.praise, c.praise);
    EXPECT_EQ(out.placedPoints, blocks);
    // In the OneRow case this is 1 for the single and 10 for the row, 11 in all.
    EXPECT_EQ(out.points, blocks + c.cleared);
    EXPECT_EQ(game.state().score, blocks + c.cleared);
    // Nothing full is left behind.
    EXPECT_EQ(FullRows(game.state().position.cells), 0u);
    EXPECT_EQ(FullColumns(game.state().position.cells), 0u);
    // The undo step remembers whether its placement cleared a line.
    EXPECT_EQ(game.state().undo.back().destroyLine, c.cleared > 0);
}

// Crossings make the counts: a row and a column give 10 + 10 - 1 = 19 cells, two of each give 40 -
// 4 = 36, and three of each give 60 - 9 = 51. The last is six full lines but counts as five, since
// 51 over ten rounds to 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineCases,
    ::testing::Values(
        LineCase{"NoLine", kEmpty, "square2", 5, 5, 0, 0, Praise::None},
        LineCase{"OneRow",
                 {"..........", "..........", "..........", "..........", "..........", "..........",
                  "..........", "..........", "..........", "###.######"},
                 "single", 0, 3, 10, 1, Praise::Good},
        LineCase{"RowAndColumn",
                 {"...#......", "...#......", "...#......", "...#......", "...#......", "...#......",
                  "...#......", "...#......", "...#......", "###.######"},
                 "single", 0, 3, 19, 2, Praise::Great},
        LineCase{"ThreeRows",
                 {"..........", "..........", "..........", "..........", "..........", "..........",
                  "..........", "#########.", "#########.", "#########."},
                 "line3_vertical", 2, 9, 30, 3, Praise::Excellent},
        LineCase{"FiveRows",
                 {"..........", "..........", "..........", "..........", "..........", "#########.",
                  "#########.", "#########.", "#########.", "#########."},
                 "line5_vertical", 4, 9, 50, 5, Praise::Excellent},
        LineCase{"TwoRowsAndTwoColumns",
                 {"........##", "........##", "........##", "........##", "........##", "........##",
                  "........##", "........##", "########..", "########.."},
                 "square2", 1, 8, 36, 4, Praise::Excellent},
        LineCase{"ThreeRowsAndThreeColumns",
                 {".......###", ".......###", ".......###", ".......###", ".......###", ".......###",
                  ".......###", "#######...", "#######...", "#######..."},
                 "square3", 2, 7, 51, 5, Praise::Excellent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementTest, ADropLandsTheWholePieceOnItsAnchorCellOrNothing) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kEmpty, {"line3_horizontal", "single", "single"}));
    EXPECT_FALSE(game.Execute(Place{0, 0, 8}).applied);  // would hang off the right edge
    EXPECT_EQ(game.state().position.cells, Bits{0});
    const Outcome out = game.Execute(Place{0, 0, 3});
    EXPECT_EQ(out.placed, CellBit(3) | CellBit(4) | CellBit(5));
    // Each cell keeps the number of the piece that filled it as its colour.
    EXPECT_EQ(game.state().position.colour[4], Piece("line3_horizontal"));
}

TEST(PlacementTest, ClassicRefillsTheTrayOnlyWhenAllThreeAreUsed) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kEmpty, {"single", "single", "single"}));
    EXPECT_FALSE(game.Execute(Place{0, 0, 0}).dealt);
    // Slots may be used in any order, and in classic mode the pieces left over stay where they
    // are: slot 1 keeps its single.
    const Outcome second = game.Execute(Place{2, 0, 5});
    EXPECT_FALSE(second.dealt);
    EXPECT_TRUE(game.state().position.tray[0].empty());
    EXPECT_EQ(game.state().position.tray[1].piece, Piece("single"));
    const Outcome third = game.Execute(Place{1, 5, 5});
    EXPECT_TRUE(third.dealt);
    for (const Slot& s : game.state().position.tray) EXPECT_FALSE(s.empty());
}

TEST(PlacementTest, SingleRefillModesMoveThePiecesUpAndDealIntoTheLastSlot) {
    for (GameMode mode : {GameMode::TIMED, GameMode::BOMB}) {
        GameState s = StateWith(mode, kEmpty, {"single", "square2", "square3"});
        // The turn on the last piece is a marker: it has to arrive in slot 1 together with
        // square3.
        s.position.tray[2].rotation = 1;
        Game game(Catalog(), s);
        const Outcome out = game.Execute(Place{0, 0, 0});
        ASSERT_TRUE(out.refilled);
        const Tray& tray = game.state().position.tray;
        EXPECT_EQ(tray[0].piece, Piece("square2"));
        EXPECT_EQ(tray[1].piece, Piece("square3"));
        EXPECT_EQ(tray[1].rotation, 1) << "a piece keeps its turn when it moves up";
        EXPECT_FALSE(tray[2].empty());
    }
}

TEST(PlacementTest, StuckWhenNoDealtPieceFitsAnywhere) {
    // No two free cells share an edge, so a piece of two or more joined blocks finds no room while
    // a single still does.
    const Picture chequer = {"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.",
                             ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#"};
    Game stuck(Catalog(), StateWith(GameMode::CLASSIC, chequer, {"square2", "line2_horizontal", ""}));
    EXPECT_TRUE(stuck.Stuck());
    Game single(Catalog(), StateWith(GameMode::CLASSIC, chequer, {"square2", "single", ""}));
    EXPECT_FALSE(single.Stuck());
    std::vector<Placement> found;
    // The second argument limits the search, so it stops at 2 although half of the board is free.
    EXPECT_EQ(single.FitCount(1, 2, &found), 2);
    EXPECT_EQ(found[0], (Placement{0, 0})) << "placements come in the order of their anchor cells";
    Game empty(Catalog(), StateWith(GameMode::CLASSIC, chequer, {"", "", ""}));
    // With no piece to place, nothing fits either, and that must not be taken for a lost game.
    EXPECT_FALSE(empty.Stuck()) << "an empty tray waits for a deal";
}

TEST(PlacementTest, PreviewShowsTheCellsAndTheLinesTheDropWouldComplete) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC,
                                   {"..........", "..........", "..........", "..........", "..........",
                                    "..........", "..........", "..........", "..........", "#######..."},
                                   {"line3_horizontal", "", ""}));
    const PlacementPreview p = game.Preview(0, 0, 7);
    ASSERT_TRUE(p.fits);
    // The line fills columns 7 to 9, and the lines shown are whole ones: the three new cells
    // belong to them as well as the seven already there.
    EXPECT_EQ(p.lineCells, RowMask(0));
    // Column 6 is taken, so a piece anchored there overlaps it.
    EXPECT_FALSE(game.Preview(0, 0, 6).fits);
    EXPECT_EQ(game.state().position.cells, Cells({"..........", "..........", "..........", "..........",
                                                   "..........", "..........", "..........", "..........",
                                                   "..........", "#######..."}))
        << "a preview changes nothing";
}

TEST(ScoringTest, LinesAreCellsOverTenWithHalvesToEven) {
    EXPECT_EQ(LinesOf(19), 2);
    // 1.5 and 2.5 both round to 2, the even neighbour; rounding halves up would give 3 for 25
    // cells.
    EXPECT_EQ(LinesOf(15), 2);
    EXPECT_EQ(LinesOf(25), 2);
    EXPECT_EQ(LinesOf(28), 3);
    EXPECT_EQ(LinesOf(36), 4);
    EXPECT_EQ(LinesOf(51), 5);
    // A sum past the highest score stops at that score and does not overflow.
    EXPECT_EQ(SaturatingAdd(kMaxScore - 1, 5), kMaxScore);
}

}  // namespace
}  // namespace rules::test
