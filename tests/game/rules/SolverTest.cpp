/*
 * Holds the solver to the rules by comparing its lines with an exhaustive search that plays real
 * Game copies. Hand-made boards cover a single surviving order, trays that cannot be finished,
 * clears that are better delayed and a live bomb; positions taken from greedy games add variety. A
 * line is rated by whether it survives, then by pieces placed, then by cells cleared, and
 * surviving lines also by the openness of the final board. Solver lines from classic positions are
 * also replayed step by step through Game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/rules/BoardSymmetry.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/Solver.h"

namespace rules::test {
namespace {

// Every line of play through the rules themselves, one Game copy a placement: slow, plain and
// independent of the solver's bitboards. Where a placement brings a new piece (timed, bomb), the
// pieces known at the start move up and the new one waits in the last slot, out of the line.
struct BruteForce {
    std::set<std::vector<int>> survivingOrders;  // template numbers, in the order placed
    // Starts below any real key, so even a line that places nothing (key 0) is recorded.
    int bestKey = -1;                            // alive, then placed, then cleared, as one number
    // The best openness among the lines that share bestKey; a better key replaces it even with a
    // lower value.
    int bestOpenness = 0;

    BruteForce(const GameState& start, const BoardOpenness& openness) : openness_(openness) {
        const Tray& tray = start.position.tray;
        // Only filled slots count, so the search also works from a tray that is already partly
        // played.
        pieces_ = static_cast<size_t>(
            std::count_if(tray.begin(), tray.end(), [](const Slot& s) { return !s.empty(); }));
        Walk(Game(Catalog(), start), {}, 0);
    }

  private:
    // Tries each remaining piece at each place it fits, depth first, and reports every finished
    // line to Leaf. The order is passed by value and the game copied for each placement, so
    // branches do not disturb one another.
    void Walk(const Game& game, std::vector<int> order, int cleared) {
        // This must come before looking for moves: the tray has been dealt again by now, and going
        // on would play pieces that were not part of the question.
        if (order.size() == pieces_) {  // the tray is empty (and dealt again)
            Leaf(game, order, cleared, true);
            return;
        }
        bool any = false;
        // With single refills the starting pieces still unplaced fill the first slots: after one
        // of three is placed, slots 0 and 1 are searched and the newcomer in slot 2 is left alone.
        const int slots =
            game.SingleRefills() ? static_cast<int>(pieces_ - order.size()) : kTraySlots;
        for (int slot = 0; slot < slots; ++slot) {
            std::vector<Placement> placements;
            game.FitCount(slot, kCellCount, &placements);
            for (const Placement& p : placements) {
                Game next = game;
                const Outcome out = next.Execute(Place{slot, p.row, p.col});
                // A listed placement that Game refuses means the two disagree. The assertion
                // leaves this call only, which it may do because Walk returns void.
                ASSERT_TRUE(out.applied);
                any = true;
                std::vector<int> longer = order;
                longer.push_back(out.placedPiece);
                // Checked before going deeper, so a bomb going off with the last piece still makes
                // the line a lost one. The fatal placement counts as placed, along with what it
                // cleared.
                if (next.state().lostToBomb) {
                    Leaf(next, longer, cleared + Count(out.clear.cells), false);
                } else {
                    Walk(next, longer, cleared + Count(out.clear.cells));
                }
            }
        }
        // Pieces are left but none fits, so the line ends here as a dead one.
        if (!any) Leaf(game, order, cleared, false);
    }
    // Records one finished line: its order if it survived, and its rating if it beats the best so
    // far.
    void Leaf(const Game& game, const std::vector<int>& order, int cleared, bool alive) {
        if (alive) survivingOrders.insert(order);
        // Packs the rating so that a plain comparison ranks it. Three pieces clear at most 300
        // cells, which stays below 1 << 12, and three placements stay far below 1 << 20. A
        // surviving line with 3 placed and 10 cleared gives 1048576 + 12288 + 10 = 1060874.
        const int key =
            (alive ? 1 << 20 : 0) + static_cast<int>(order.size()) * (1 << 12) + cleared;
        const int open = openness_.Measure(game.state().position.cells).value;
        // Openness breaks ties only; it cannot lift a line over one with a higher key.
        if (key > bestKey || (key == bestKey && open > bestOpenness)) {
            bestKey = key;
            bestOpenness = open;
        }
    }
    // Borrowed from the caller, which must keep it alive while the search runs in the constructor.
    const BoardOpenness& openness_;
    // Filled slots at the start, and so the length of a complete order.
    size_t pieces_ = 0;
};

std::vector<int> Pieces(std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (const char* n : names) out.push_back(Piece(n));
    return out;
}

std::vector<int> LineOrder(const SolverLine& line) {
    std::vector<int> out;
    // Only the first count steps belong to the line.
    for (int i = 0; i < line.count; ++i) out.push_back(line.steps[static_cast<size_t>(i)].piece);
    return out;
}

// Plays the line through the rules: every step legal, and the board it reports is the one reached.
void ExpectLinePlays(const GameState& start, const SolverLine& line) {
    Game game(Catalog(), start);
    int cleared = 0;
    for (int i = 0; i < line.count; ++i) {
        const LineStep& s = line.steps[static_cast<size_t>(i)];
        // The slot is the one the piece sits in when its turn comes, since the steps run one after
        // another on the same game.
        const Outcome out = game.Execute(Place{s.slot, s.row, s.col});
        ASSERT_TRUE(out.applied) << "step " << i;
        EXPECT_EQ(out.placed, s.cells);
        EXPECT_EQ(out.clear.cells, s.cleared);
        cleared += Count(out.clear.cells);
    }
    // With no steps the loop is skipped, and these checks then ask for zero cleared cells and an
    // untouched board.
    EXPECT_EQ(cleared, line.value.cleared);
    EXPECT_EQ(game.state().position.cells, line.board) << Draw(game.state().position.cells);
}

// A classic board and tray of the tables below, named for what it shows.
struct PositionCase {
    // Also becomes part of the test's name through kCaseName, so it must be made of letters and
    // digits and be unique within its table.
    const char* name;
    Picture board;
    std::array<const char*, 3> tray;
    GameState Start() const { return StateWith(GameMode::CLASSIC, board, tray); }
};
// Printed by name in failure messages, whichever table the case is of.
std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
    return os << c.name;
}
// Generic, so one function names the cases of all three tables; each case type has name from
// PositionCase.
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

// Having a base class is why the table entries need a second pair of braces: the inner pair fills
// PositionCase, and the order follows it.
struct OrderCase : PositionCase {
    std::vector<int> order;  // the only order that places all three
};

class OnlyOneOrderSurvives : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OnlyOneOrderSurvives, AndTheSolverPlaysIt) {
    const OrderCase& c = GetParam();
    const GameState start = c.Start();
    BoardOpenness openness(Catalog());
    const BruteForce all(start, openness);
    // Tests the board itself before the solver: exactly this one order may survive, or the checks
    // below would prove nothing about order.
    ASSERT_EQ(all.survivingOrders, std::set<std::vector<int>>{c.order})
        << "the board is not what the case says";

    Solver solver(Catalog());
    const SolverLine line = solver.Solve(start);
    EXPECT_TRUE(line.value.alive);
    EXPECT_EQ(line.value.placed, 3);
    EXPECT_EQ(LineOrder(line), c.order);
    // The order is fixed but the places are not, so the solver must also find the placements that
    // leave the most open board.
    EXPECT_EQ(line.value.openness.value, all.bestOpenness);
    ExpectLinePlays(start, line);
}

// The surviving orders take the tray slots as 0, 1, 2, then 1, 2, 0, then 2, 0, 1, so a solver
// that simply played from left to right would pass only the first case.
INSTANTIATE_TEST_SUITE_P(
    Solver, OnlyOneOrderSurvives,
    ::testing::Values(
        OrderCase{{"TheSmallCornerOpensTheWayForBothBigOnes",
                   {"..##....##", ".#########", "#########.", "#########.", "#.#.######",
                    "####.#.###", ".#.#######", "#.#####..#", ".###.#####", "#####.####"},
                   {"corner3_top_left", "corner5_top_right", "corner5_bottom_right"}},
                  Pieces({"corner3_top_left", "corner5_top_right", "corner5_bottom_right"})},
        OrderCase{{"TheLongLineGoesBetweenTheTwoCorners",
                   {"#####.##..", ".####..###", ".#####.###", "#####...#.", ".######.#.",
                    "#..#.#.###", "#########.", "##.#.#.##.", "##..###.##", "######.#.."},
                   {"corner5_top_left", "corner3_bottom_left", "line4_horizontal"}},
                  Pieces({"corner3_bottom_left", "line4_horizontal", "corner5_top_left"})},
        OrderCase{{"OnlyTheLastPieceFitsAtFirst",
                   {"..####.#.#", "..##...###", "#.#.##.##.", ".###.##.##", "#.#####..#",
                    ".##.####.#", "#..#.####.", "#####..#.#", "#.####.###", ".#####.###"},
                   {"line4_horizontal", "corner5_bottom_left", "corner3_bottom_left"}},
                  Pieces({"corner3_bottom_left", "line4_horizontal", "corner5_bottom_left"})}),
    kCaseName);

struct StuckCase : PositionCase {
    int placed;  // the most pieces any order places
};

class NoOrderSurvives : public ::testing::TestWithParam<StuckCase> {};

TEST_P(NoOrderSurvives, AndTheSolverPlacesAsManyAsCanBePlaced) {
    const StuckCase& c = GetParam();
    const GameState start = c.Start();
    BoardOpenness openness(Catalog());
    const BruteForce all(start, openness);
    // Makes sure that the tray really cannot be finished, by any order or placement.
    ASSERT_TRUE(all.survivingOrders.empty());

    Solver solver(Catalog());
    const SolverLine line = solver.Solve(start);
    EXPECT_FALSE(line.value.alive);
    EXPECT_EQ(line.value.placed, c.placed);
    // A losing line still lists its steps, one for each piece it manages to place.
    EXPECT_EQ(line.count, c.placed);
    ExpectLinePlays(start, line);
}

// In NoneFits only column 9 is free and each piece is at least two columns wide, so the expected
// line is empty.
INSTANTIATE_TEST_SUITE_P(
    Solver, NoOrderSurvives,
    ::testing::Values(
        StuckCase{{"TwoOfThreeFit",
                   {"#....###.#", "##..##.##.", "###..#...#", "....###.#.", "##..#.####",
                    "###.#.#.##", "##.#####.#", "#...#.####", "##.#######", "########.#"},
                   {"corner3_top_right", "line4_vertical", "line5_vertical"}},
                  2},
        StuckCase{{"NoneFits",
                   {"#########.", "#########.", "#########.", "#########.", "#########.",
                    "#########.", "#########.", "#########.", "#########.", "#########."},
                   {"square3", "square2", "line2_horizontal"}},
                  0},
        StuckCase{{"TheBigCornersShareOnePlace",
                   {".#####.###", ".####..#.#", ".#.###.#.#", ".##....###", ".######.##",
                    ".######...", "##...##.##", "##...#...#", "#.##.#####", ".#.#.#..#."},
                   {"corner5_bottom_right", "corner5_top_right", "corner3_top_right"}},
                  2}),
    kCaseName);

class ClearingFirstIsWrong : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ClearingFirstIsWrong, TheSolverWaitsAndTheGreedyPlayerDoesNot) {
    const GameState start = GetParam().Start();
    BoardOpenness openness(Catalog());
    // The position can be survived, so the failure found below is due to the greedy move alone.
    ASSERT_FALSE(BruteForce(start, openness).survivingOrders.empty());

    // The greedy player takes the clear, and from there no order places the other two.
    Game greedy(Catalog(), start);
    const auto take = GreedyPlayer(1).Choose(greedy);
    ASSERT_TRUE(take);
    ASSERT_GT(Count(greedy.Execute(*take).clear.cells), 0);
    // Searches on from the board after the clear, with the two pieces still in the tray.
    EXPECT_TRUE(BruteForce(greedy.state(), openness).survivingOrders.empty());

    Solver solver(Catalog());
    const SolverLine line = solver.Solve(start);
    EXPECT_TRUE(line.value.alive);
    // Stops the test before steps[0] is read if the line is not complete.
    ASSERT_EQ(line.count, 3);
    // The surviving line must open with a placement that clears nothing, unlike the greedy one.
    EXPECT_EQ(line.steps[0].cleared, Bits{0});
    ExpectLinePlays(start, line);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, ClearingFirstIsWrong,
    ::testing::Values(
        PositionCase{"TheSmallCornerClearsButBlocksTheBigOne",
                     {".#...#.##.", "#####.####", "##.###...#", ".#..#..#.#", ".....#####",
                      "#..#.#.##.", "##.####..#", "##..#.##.#", ".##...#..#", ".##..####."},
                     {"corner3_bottom_right", "corner5_bottom_right", "square2"}},
        PositionCase{"TheDominoClearsTheRowTheLongLineNeeds",
                     {"#.###.##.#", ".#.#####.#", ".#.###.#.#", ".###.##..#", "...#.....#",
                      ".##...####", ".##.##.###", "#.######.#", ".#.##.###.", "##.#######"},
                     {"line2_horizontal", "line5_horizontal", "corner3_bottom_left"}}),
    kCaseName);

TEST(SolverTest, ABombThatOnlyOnePlacementDefusesIsDefused) {
    // The bomb on (0, 0) goes off with the next placement unless row 0 or column 0 clears.
    const Picture board = {"..........", "..........", "..........", "..........", "..........",
                           "..........", "..........", "..........", "..........", "B######..."};
    GameState start = StateWith(GameMode::BOMB, board, {"single", "line3_horizontal", "square2"});
    // The drawing only marks the cell as taken, so the bomb is added here: cell 0, with one step
    // left.
    start.position.bombs = {Bomb{0, 1}};
    Solver solver(Catalog());
    const SolverLine line = solver.Solve(start);
    ASSERT_GE(line.count, 1);
    EXPECT_TRUE(line.value.alive);
    // Row 0 lacks columns 7, 8 and 9, which the flat line of three fills in one go. The single and
    // the square cannot, so either of them played first would lose.
    EXPECT_EQ(line.steps[0].piece, Piece("line3_horizontal"));
    EXPECT_TRUE(Has(line.steps[0].cleared, 0));

    start.position.cells &= ~CellBit(6);  // four free cells: no piece completes row 0 at once
    // A square covers at most two cells of row 0 and four are missing, so whichever is placed
    // first, the bomb goes off.
    start.position.tray = {Slot{Piece("square2"), 0}, Slot{Piece("square2"), 0},
                           Slot{Piece("square2"), 0}};
    const SolverLine lost = solver.Solve(start);
    EXPECT_FALSE(lost.value.alive);
    EXPECT_EQ(lost.value.placed, 1) << "the first placement sets the bomb off";
}

// Positions from real games, each checked against every line the rules allow.
std::vector<GameState> PositionsFromGames(int games, int64_t maxLines,
                                          GameMode mode = GameMode::CLASSIC) {
    std::vector<GameState> out;
    for (int g = 0; g < games; ++g) {
        // Seeds are fixed by the game's number, so each run collects the same positions.
        Game game(Catalog(), Game::NewGame(Catalog(), mode, Rng(100 + g), 0, false));
        GreedyPlayer player(g);
        while (!game.Lost()) {
            // A rough size for the search: the product of the placements open to each slot on this
            // board. Slots with 20, 30 and 5 places give 3000. It ignores the order of play and
            // the way clears open up room.
            int64_t lines = 1;
            for (int slot = 0; slot < kTraySlots; ++slot)
                lines *= std::max(1, game.FitCount(slot, kCellCount));
            // A position that is too large is left out, but the game plays on past it and later
            // ones may still qualify.
            if (lines <= maxLines) out.push_back(game.state());
            const auto move = player.Choose(game);
            if (!move) break;
            game.Execute(*move);
        }
    }
    return out;
}

TEST(SolverTest, AgreesWithEveryLineTheRulesAllowOnPositionsFromRealGames) {
    BoardOpenness openness(Catalog());
    Solver solver(Catalog());
    int checked = 0;
    std::vector<GameState> positions = PositionsFromGames(6, 3000);
    const std::vector<GameState> bombs = PositionsFromGames(6, 3000, GameMode::BOMB);
    positions.insert(positions.end(), bombs.begin(), bombs.end());
    for (const GameState& start : positions) {
        const BruteForce all(start, openness);
        const SolverLine line = solver.Solve(start);
        // Must be packed exactly as in BruteForce::Leaf, or the two numbers cannot be compared.
        const int key =
            (line.value.alive ? 1 << 20 : 0) + line.value.placed * (1 << 12) + line.value.cleared;
        ASSERT_EQ(key, all.bestKey) << Draw(start.position.cells);
        // For lost lines only the key has to agree; their openness is not compared.
        if (line.value.alive) {
            ASSERT_EQ(line.value.openness.value, all.bestOpenness) << Draw(start.position.cells);
        }
        // Bomb positions are checked by rating alone and are not replayed.
        if (start.mode == GameMode::CLASSIC) ExpectLinePlays(start, line);
        // Adds one for a bomb position that really has a bomb on the board; the check after the
        // loop keeps the test from passing without enough of them.
        checked += start.mode == GameMode::BOMB && !start.position.bombs.empty();
    }
    EXPECT_GT(checked, 10) << "bomb positions with a live bomb";
}

TEST(SolverTest, TheSameQuestionGetsTheSameAnswer) {
    Solver first(Catalog());
    // A piece has at most 100 places, so three give at most 1,000,000 and the limit leaves no
    // position out.
    for (const GameState& start : PositionsFromGames(2, 1'000'000)) {
        const SolverLine a = first.Solve(start);
        // A fresh solver is compared with one that has already answered earlier positions, so
        // nothing kept between calls may change the line.
        const SolverLine b = Solver(Catalog()).Solve(start);
        ASSERT_EQ(a.count, b.count);
        for (int i = 0; i < a.count; ++i)
            EXPECT_EQ(a.steps[static_cast<size_t>(i)], b.steps[static_cast<size_t>(i)]);
        EXPECT_EQ(a.board, b.board);
    }
}

// A turned or mirrored board with the tray turned the same way is the same problem: the solver
// must rate it the same, and the empty board lets it skip the copies.
TEST(SolverTest, TurnedAndMirroredPositionsAreRatedAlike) {
    // Finds the template with exactly these cells once moved to the origin, or -1 if the catalog
    // has none.
    auto templateOf = [](Bits shape) {
        for (int piece = 0; piece < Catalog().size(); ++piece) {
            if (Catalog().ShapeOf(piece, 0).origin() == shape) return piece;
        }
        return -1;
    };
    Solver solver(Catalog());
    const std::vector<GameState> positions = PositionsFromGames(1, 1'000'000);
    // Takes every seventh position, which keeps the eight solves for each one affordable.
    for (size_t i = 0; i < positions.size(); i += 7) {
        const SolverLine line = solver.Solve(positions[i]);
        // Starts at 1 because 0 is the identity, which is the position already solved.
        for (int g = 1; g < kSymmetries; ++g) {
            GameState turned = positions[i];
            // The board and the pieces must go through the same symmetry, or the result would be a
            // different problem.
            turned.position.cells = MapCells(g, positions[i].position.cells);
            for (Slot& s : turned.position.tray) {
                if (!s.empty())
                    s.piece =
                        templateOf(Normalised(MapCells(g, Catalog().ShapeOf(s.piece, 0).origin())));
                ASSERT_TRUE(s.empty() || s.piece >= 0);
            }
            const SolverLine other = solver.Solve(turned);
            // Only ratings are compared: lines of equal worth may differ in their steps, and the
            // solver is free to pick another one on the turned board.
            EXPECT_EQ(other.value.alive, line.value.alive);
            EXPECT_EQ(other.value.cleared, line.value.cleared);
            EXPECT_EQ(other.value.openness.value, line.value.openness.value) << "symmetry " << g;
        }
    }
    // A quarter turn swaps the two lines of three and leaves the square as it is. The tray counts
    // as unchanged because the order of its slots does not matter.
    GameState empty =
        StateWith(GameMode::CLASSIC, kEmpty, {"square2", "line3_horizontal", "line3_vertical"});
    const SolverLine open = solver.Solve(empty);
    EXPECT_TRUE(open.value.alive);
    EXPECT_EQ(solver.stats().symmetries, 8) << "every turn and mirror maps this tray onto itself";
    // The answer is not needed here; the call only refreshes the statistics read next. The 2 are
    // the identity and one mirror.
    solver.Solve(StateWith(GameMode::CLASSIC, kEmpty, {"corner3_top_left", "square2", "single"}));
    EXPECT_EQ(solver.stats().symmetries, 2)
        << "only the mirror in the other diagonal keeps the corner";
}

TEST(SolverTest, TheOpennessCountsHolesOnlyWhereNoTwoBlockPieceFits) {
    BoardOpenness openness(Catalog());
    // The free cells are (9, 0), (7, 9), (6, 9), (0, 1) and (0, 3). Only the two in column 9
    // touch, which leaves 5 - 2 = 3 holes.
    const Picture board = {".#########", "##########", "#########.", "#########.", "##########",
                           "##########", "##########", "##########", "##########", "#.#.######"};
    const Openness o = openness.Measure(Cells(board));
    EXPECT_EQ(o.freeCells, 5);
    EXPECT_EQ(o.holes, 3)
        << "the corner and the two lone cells of row 0; the pair on the right is room for a domino";
    EXPECT_EQ(o.templatesFit, 2) << "the single block and the upright domino";
    EXPECT_EQ(o.value, 5 + BoardOpenness::kTemplateWeight * 2 - BoardOpenness::kHoleWeight * 3);
}

}  // namespace
}  // namespace rules::test
