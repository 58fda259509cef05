/*
 * Pins down how a piece's blocks lie around its anchor, how they turn, and when they fit on a
 * board. Offsets are (row, column) from the anchor with rows counted upwards, so a block below the
 * anchor has a negative row. The fit tests pass the taken cells as a bit mask together with the
 * cell where the anchor goes.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rules::test {
namespace {

TEST(ShapeTest, AnchorIsTheFirstBlockReadFromTheTop) {
    // corner5_bottom_right: ..# / ..# / ### : the anchor is the top block, the others below it.
    const Shape& s = Catalog().ShapeOf(Piece("corner5_bottom_right"), 0);
    // The count comes first because the checks below index blocks up to 4.
    ASSERT_EQ(s.blocks(), 5);
    EXPECT_EQ(s.block(0), (Offset{0, 0}));
    EXPECT_EQ(s.block(1), (Offset{-1, 0}));
    // Blocks 2, 3 and 4 are the bottom row from left to right, so block 4 ends up straight under
    // the anchor and block 2 two columns to its left.
    EXPECT_EQ(s.block(4), (Offset{-2, 0}));
    EXPECT_EQ(s.block(2), (Offset{-2, -2}));
}

TEST(ShapeTest, AQuarterTurnIsClockwiseAboutTheAnchorAndFourComeBack) {
    const int line = Piece("line3_horizontal");
    const Shape& flat = Catalog().ShapeOf(line, 0);
    const Shape& turned = Catalog().ShapeOf(line, 1);
    // Blocks to the right of the anchor go below it.
    EXPECT_EQ(turned.block(1), (Offset{-1, 0}));
    EXPECT_EQ(turned.block(2), (Offset{-2, 0}));
    EXPECT_EQ(turned.height(), 3);
    EXPECT_EQ(turned.width(), 1);
    EXPECT_EQ(Catalog().ShapeOf(line, 4), flat);
    EXPECT_EQ(flat.Rotated().Rotated().Rotated().Rotated(), flat);
}

// One placement on an empty board: row and col say where the anchor goes, and rotation counts
// clockwise quarter turns.
struct FitCase {
    const char* name;
    const char* piece;
    int rotation;
    int row, col;
    bool fits;
};
// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitsAtTheEdges : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitsAtTheEdges, OnAnEmptyBoard) {
    const FitCase& c = GetParam();
    EXPECT_EQ(Catalog().ShapeOf(Piece(c.piece), c.rotation).Fits(0, c.row, c.col), c.fits);
}

// Most cases come in pairs one step apart. A flat line of five at column 5 covers columns 5 to 9,
// and at column 6 it would need column 10. Hanging from row 4 it ends on row 0, and from row 3 it
// would need row -1. The corner reaches two columns left of its anchor, so column 2 is the
// leftmost that works.
INSTANTIATE_TEST_SUITE_P(
    Rules, FitsAtTheEdges,
    ::testing::Values(FitCase{"SingleInTheCorner", "single", 0, 0, 0, true},
                      FitCase{"SingleInTheFarCorner", "single", 0, 9, 9, true},
                      FitCase{"SingleOffTheBoard", "single", 0, 10, 0, false},
                      FitCase{"SingleBelowTheFloor", "single", 0, -1, 3, false},
                      FitCase{"LineOfFiveReachesTheRightEdge", "line5_horizontal", 0, 4, 5, true},
                      FitCase{"LineOfFiveOneTooFarRight", "line5_horizontal", 0, 4, 6, false},
                      FitCase{"UprightLineHangsDownFromItsAnchor", "line5_vertical", 0, 4, 0, true},
                      FitCase{"UprightLineBelowTheFloor", "line5_vertical", 0, 3, 0, false},
                      FitCase{"TurnedLineHangsDown", "line5_horizontal", 1, 4, 9, true},
                      FitCase{"TurnedLineBelowTheFloor", "line5_horizontal", 1, 3, 9, false},
                      FitCase{"SquareAtTheTopRight", "square3", 0, 9, 7, true},
                      FitCase{"SquareOverTheTop", "square3", 0, 9, 8, false},
                      FitCase{"CornerWhoseAnchorIsNotItsLeftmostBlock", "corner5_bottom_right", 0, 2, 2, true},
                      FitCase{"CornerReachingLeftOffTheBoard", "corner5_bottom_right", 0, 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeTest, OccupiedCellsBlockOnlyTheCellsTheyHold) {
    const Shape& square = Catalog().ShapeOf(Piece("square2"), 0);
    // square2's anchor is its top-left block; it covers (r, c), (r, c+1), (r-1, c), (r-1, c+1).
    const Bits taken = CellBit(CellIndex(4, 4));
    EXPECT_FALSE(square.Fits(taken, 4, 4));
    // From (5, 3) the square's lower right block lands on (4, 4), although its anchor cell is
    // free.
    EXPECT_FALSE(square.Fits(taken, 5, 3));
    EXPECT_TRUE(square.Fits(taken, 4, 5));
    EXPECT_TRUE(square.Fits(taken, 6, 4));
}

}  // namespace
}  // namespace rules::test
