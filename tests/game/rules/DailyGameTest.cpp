/*
 * Checks that a day's game depends on its date alone, and that dates convert correctly between day
 * numbers, text and UTC seconds. DealsOf plays a daily game with a greedy player and writes down
 * each tray it is dealt, which gives the tests a list of names to compare. The date tests matter
 * to the rest because the loop over a year gets its dates from day numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/rules/DailyGame.h"
#include "game/rules/GreedyPlayer.h"

namespace rules::test {
namespace {

// The first `count` deals of a day's game, as they come while a player plays it.
std::vector<std::string> DealsOf(CivilDate date, size_t count, uint64_t playerSeed = 1) {
    Game game(Catalog(), DailyGame(Catalog(), date, 0));
    std::vector<std::string> deals;
    // Joins the three names in slot order, so the same pieces in another order count as another
    // deal. It is called right after a deal, when each slot holds a piece.
    auto note = [&] {
        std::string tray;
        for (const Slot& s : game.state().position.tray)
            tray += (tray.empty() ? "" : " ") + Catalog().Template(s.piece).name;
        deals.push_back(tray);
    };
    note();
    GreedyPlayer player(playerSeed);
    while (deals.size() < count) {
        if (game.Lost()) {
            // A lost game is carried on so that enough deals come: the free revive goes first and
            // the second chance is used after it. If the rescue is refused, the list comes back
            // shorter than count.
            game.Execute(OfferRescue{game.state().freeReviveUsed ? RescueKind::SecondChance
                                                                 : RescueKind::FreeRevive});
            if (!game.Execute(Rescue{}).applied) break;
        }
        const auto move = player.Choose(game);
        if (!move) continue;
        if (game.Execute(*move).dealt) note();
    }
    return deals;
}

TEST(DailyGameTest, EveryMachineIsDealtTheSameTenDealsOnADay) {
    const std::vector<std::string> pinned = {
        "line3_vertical corner3_top_right corner3_bottom_left",
        "square2 corner3_bottom_right line3_vertical",
        "corner3_top_left corner5_top_right line4_vertical",
        "square3 corner3_top_left corner3_top_left",
        "corner5_top_left corner5_bottom_right square2",
        "corner3_top_left line4_vertical square3",
        "corner5_top_right corner3_bottom_right corner5_bottom_left",
        "corner5_bottom_left corner5_bottom_left corner3_bottom_left",
        "corner5_top_left line3_horizontal line2_vertical",
        "corner5_top_left corner3_top_left line4_horizontal",
    };
    EXPECT_EQ(DealsOf({2026, 12, 24}, 10), pinned);
    // Another player seed leads to other moves, which must not change what is dealt.
    EXPECT_EQ(DealsOf({2026, 12, 24}, 10, 99), pinned) << "the deals do not follow the play";
}

TEST(DailyGameTest, EachDayOfAYearHasDealsOfItsOwn) {
    std::set<std::vector<std::string>> seen;
    const int64_t first = DaysFromCivil({2026, 1, 1});
    for (int64_t day = first; day < first + 365; ++day)
        seen.insert(DealsOf(CivilFromDays(day), 10));
    // The set drops equal lists, so 365 entries mean that no two days share their first ten deals.
    EXPECT_EQ(seen.size(), 365u);
    EXPECT_NE(DailySeed({2026, 12, 24}), DailySeed({2026, 12, 25}));
}

TEST(CivilDateTest, DaysAndTextGoBothWays) {
    EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
    EXPECT_EQ(DaysFromCivil({2026, 12, 24}), 20811);
    EXPECT_EQ(CivilFromDays(20811), (CivilDate{2026, 12, 24}));
    EXPECT_EQ(CivilFromDays(DaysFromCivil({2028, 2, 29})), (CivilDate{2028, 2, 29}));
    // Day 20812 begins at 20812 * 86400 seconds, so one second less still belongs to day 20811.
    EXPECT_EQ(UtcDateOf(20812LL * 86400 - 1), (CivilDate{2026, 12, 24}))
        << "the last second of the day";
    EXPECT_EQ(DateText({2026, 3, 7}), "2026-03-07");
    EXPECT_EQ(ParseDate("2026-12-24"), (CivilDate{2026, 12, 24}));
    // In order: a leap day in a common year, a month past 12, a month of one digit, no dashes, a
    // trailing character and an empty text.
    for (const char* bad :
         {"2026-02-29", "2026-13-01", "2026-1-01", "20261224", "2026-12-24x", ""}) {
        EXPECT_FALSE(ParseDate(bad)) << bad;
    }
}

}  // namespace
}  // namespace rules::test
