// Which boosters could make room on a stuck board: each kind tried as the player would use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "RulesFixture.h"
#include "game/rules/BoosterHelp.h"

namespace rules::test {
namespace {

constexpr Picture kFull = {"##########", "##########", "##########", "##########", "##########",
                           "##########", "##########", "##########", "##########", "##########"};
// Five free cells up the left edge: room for an upright line of five only.
constexpr Picture kLeftGap = {"##########", "##########", "##########", "##########", "##########",
                              ".#########", ".#########", ".#########", ".#########", ".#########"};
// Free cells in the shape of a corner of five turned half round.
constexpr Picture kCornerGap = {"##########", "##########", "##########", "##########",
                                "##########", "##########", "##########", "##.#######",
                                "##.#######", "...#######"};
constexpr Picture kChequer = {"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.",
                              ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#"};

constexpr int kByTheDeal = -1;  // a removal brings random pieces: checked on its own below

struct HelpCase {
    const char* name;
    Picture board;
    std::array<const char*, 3> tray;
    std::array<int, 4> uses;  // hammer, undo, turn, removal
    std::function<void(Game&)> before = nullptr;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class BoosterHelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(BoosterHelpTest, EachKindMakesRoomInItsFewestUses) {
    const HelpCase& c = GetParam();
    Game game(Catalog(), StateWith(GameMode::CLASSIC, c.board, c.tray));
    if (c.before) c.before(game);
    const BoosterHelp help = BoostersThatHelp(game);
    const char* kinds[] = {"hammer", "undo", "turn", "removal"};
    for (size_t kind = 0; kind < 4; ++kind) {
        if (c.uses[kind] == kByTheDeal) continue;
        EXPECT_EQ(help.uses[kind], c.uses[kind]) << kinds[kind];
    }
    if (std::any_of(c.uses.begin(), c.uses.end(), [](int n) { return n > 0; })) {
        EXPECT_TRUE(help.Any());
    }
    if (std::all_of(c.uses.begin(), c.uses.end(), [](int n) { return n == 0; })) {
        EXPECT_FALSE(help.Any());
    }
    EXPECT_EQ(help.hammerCells != 0, c.uses[0] > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoosterHelpTest,
    ::testing::Values(
        HelpCase{"AFullBoardTakesABlowForASingle", kFull, {"single", "", ""}, {1, 0, 0, 0}},
        HelpCase{"AnUprightGapTakesATurn",
                 kLeftGap,
                 {"line5_horizontal", "", ""},
                 {0, 0, 1, kByTheDeal}},
        HelpCase{"AGapTurnedHalfRoundTakesTwoTurns",
                 kCornerGap,
                 {"corner5_top_left", "", ""},
                 {0, 0, 2, kByTheDeal}},
        HelpCase{"TheStepThatFilledTheLastRoomIsUndone",
                 kChequer,
                 {"single", "square2", ""},
                 {0, 1, 0, kByTheDeal},
                 [](Game& g) {
                     ASSERT_TRUE(g.Execute(Place{0, 0, 0}).applied);
                 }},
        HelpCase{"ABombThatWentOffLeavesNoBoosterToUse",
                 kFull,
                 {"single", "", ""},
                 {0, 0, 0, 0},
                 [](Game& g) {
                     GameState s = g.state();
                     s.lostToBomb = true;
                     g.Load(s);
                 }},
        HelpCase{"RoomLeftNeedsNoHelp", kLeftGap, {"line5_vertical", "", ""}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(BoosterHelp, TheHammerCellsAreTheBlowsThatMakeRoom) {
    // A full bottom-left corner but for one free cell: a line of two fits after the blow beside it.
    Picture board = kFull;
    board[9] = ".#########";
    Game game(Catalog(), StateWith(GameMode::CLASSIC, board, {"line2_horizontal", "", ""}));
    ASSERT_TRUE(game.Stuck());
    EXPECT_EQ(BoostersThatHelp(game).hammerCells, CellBit(CellIndex(0, 1)));
}

TEST(BoosterHelp, ARemovalHelpsExactlyWhenTheNextDealBringsAFittingPiece) {
    // One free cell: only a single fits, so the new deal decides. Over several seeds both happen.
    Picture board = kFull;
    board[0] = ".#########";
    bool sawHelp = false, sawNone = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Game game(Catalog(), StateWith(GameMode::CLASSIC, board, {"square2", "", ""}, seed));
        ASSERT_TRUE(game.Stuck());
        const bool helps = BoostersThatHelp(game).uses[3] == 1;
        Game removed = game;
        ASSERT_TRUE(removed.Execute(UseBooster{BoosterType::REMOVE_BLOCK, 0}).dealt);
        EXPECT_EQ(helps, removed.AnyFit()) << "seed " << seed;
        (helps ? sawHelp : sawNone) = true;
    }
    EXPECT_TRUE(sawHelp && sawNone) << "the seeds should deal both ways";
}

}  // namespace
}  // namespace rules::test
