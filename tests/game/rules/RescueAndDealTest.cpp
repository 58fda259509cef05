/*
 * Checks rescues and dealing by driving Game with commands and reading back its state. Query asks
 * whether a command would be accepted, Execute carries it out, and the first test walks one stuck
 * board through refusal, offer and rescue. The dealing tests start games straight from a generator
 * and look at the trays.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "RulesFixture.h"

namespace rules::test {
namespace {

TEST(RescueTest, RescuesComeInTheirOrderAndClearTheSixMiddleRowsWithoutPoints) {
    const Picture full = {"#########.", "#########.", "#########.", "#########.", "#########.",
                          "#########.", "#########.", "#########.", "#########.", "#########."};
    GameState s = StateWith(GameMode::CLASSIC, full, {"square3", "square3", "square3"});
    s.score = 40;
    Game game(Catalog(), s);
    // Only column 9 is free and square3 is three columns wide, so no slot has a move.
    ASSERT_TRUE(game.Stuck());
    EXPECT_FALSE(game.Query(Rescue{})) << "nothing was offered";
    EXPECT_FALSE(game.Query(OfferRescue{RescueKind::SecondChance})) << "the free revive comes first";
    game.Execute(OfferRescue{RescueKind::FreeRevive});
    EXPECT_FALSE(game.Query(OfferRescue{RescueKind::FreeRevive})) << "once a game";
    const Outcome out = game.Execute(Rescue{});
    // Rows 2 to 7 go, with nine taken cells each: 6 * 9 = 54.
    EXPECT_EQ(Count(out.rescued), 54);
    EXPECT_EQ(game.state().score, 40);
    EXPECT_EQ(game.state().position.cells,
              Cells({"#########.", "#########.", "..........", "..........", "..........", "..........",
                     "..........", "..........", "#########.", "#########."}));
    EXPECT_FALSE(out.stuck);
    // The second chance, refused above, opens up once the free revive has been used.
    EXPECT_TRUE(game.Query(OfferRescue{RescueKind::SecondChance}));
}

TEST(DealTest, DealsAreUniformOverTheTemplatesAndFollowTheSeedOnly) {
    Rng rng(2026);
    std::vector<int> counts(static_cast<size_t>(Catalog().size()), 0);
    const int deals = 19000;
    for (int i = 0; i < deals; ++i) {
        Game game(Catalog(), Game::NewGame(Catalog(), GameMode::CLASSIC, rng, 0, false));
        for (const Slot& s : game.state().position.tray) ++counts[static_cast<size_t>(s.piece)];
        // Carry the advanced generator into the next game; otherwise each game would start from
        // the same state and deal the same tray.
        rng = game.state().rng;
    }
    // 57,000 draws over 19 templates: 3,000 each, a standard deviation of about 53.
    for (size_t t = 0; t < counts.size(); ++t) EXPECT_NEAR(counts[t], 3000, 250) << Catalog().Template(static_cast<int>(t)).name;

    const GameState a = Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(99), 0, false);
    const GameState b = Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(99), 0, false);
    EXPECT_EQ(a.position.tray, b.position.tray);
}

TEST(DealTest, TheGameAndDecorationStreamsOfOneSeedDiffer) {
    EXPECT_NE(Rng::GameSeed(16), Rng::VisualSeed(16));
    EXPECT_NE(Rng::GameSeed(16), Rng::GameSeed(17));
}

}  // namespace
}  // namespace rules::test
