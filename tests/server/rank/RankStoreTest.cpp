// The rules every rank store keeps, run on SQLite and on Redis alike.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "server/support/TestStores.h"

using namespace rank_service;
using lattix_test::StoreKind;
using lattix_test::TestStores;

namespace {

// Noon, day and week offsets are added to this start of a UTC day, so it begins a day and a week
// at once. The default report time, `kMonday + 3600`, is an hour inside both.
constexpr int64_t kMonday = 19800 * int64_t{86400};  // 2024-03-18 00:00 UTC

constexpr auto Id = &lattix_test::PlayerIdOf;

class RankStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // GTEST_SKIP returns from SetUp and GoogleTest then leaves the test body out, so the tests can
    // use `store_` without checking it for null.
    void SetUp() override {
        store_ = stores_.Open();
        if (!store_) GTEST_SKIP() << TestStores::SkipReason();
    }

    // The player reports `score` at `utcSeconds`, as a "/getRanks" would, or a "/submit" with
    // `verified`.
    void Report(int player, int64_t score, int64_t utcSeconds = kMonday + 3600,
                bool verified = false) {
        // The name is given first because `Record` carries only the id. A player whom the store
        // never named reads back with an empty name.
        store_->Name(Id(player));
        // One call carries the slots of all the periods at that moment, so a single report reaches
        // the day's, the week's and the month's board.
        store_->Record({Id(player), score, SlotsAt(utcSeconds), utcSeconds, verified});
    }
    void Verified(int player, int64_t score, int64_t utcSeconds = kMonday + 3600) {
        Report(player, score, utcSeconds, true);
    }
    // Whether each line of the board, best first, is verified.
    static std::vector<bool> Marks(const Board& board) {
        std::vector<bool> marks;
        for (const BoardLine& line : board.ranks) marks.push_back(line.verified);
        return marks;
    }
    // The default of 100 rows is more than the players any test here puts on a board, so the list
    // comes back whole unless a test asks for fewer.
    Board Read(int player, Period period, int64_t utcSeconds = kMonday + 3600, int rows = 100) {
        return store_->Read(Id(player), SlotAt(period, utcSeconds), rows);
    }
    static std::vector<int64_t> Scores(const Board& board) {
        std::vector<int64_t> scores;
        for (const BoardLine& line : board.ranks) scores.push_back(line.score);
        return scores;
    }

    // Declared before `store_`, so it is destroyed after it: an open store is gone before the
    // object that opened it.
    TestStores stores_{GetParam()};
    std::unique_ptr<RankStore> store_;
};

TEST_P(RankStoreTest, NamesAreGivenOnFirstContactAndKept) {
    const std::string first = store_->Name(Id(1));
    const std::string second = store_->Name(Id(2));
    EXPECT_EQ(first.rfind("Player", 0), 0u) << first;
    // "Player" takes 6 of the 14 characters, which leaves at most 8 for the number.
    EXPECT_LE(first.size(), 14u);  // "Player" and a short number
    EXPECT_NE(first, second);
    EXPECT_EQ(store_->Name(Id(1)), first);
    // A second server sees the same names.
    EXPECT_EQ(stores_.Open()->Name(Id(2)), second);
}

TEST_P(RankStoreTest, ManyServersMeetingNewPlayersAtOnceGiveUniqueNames) {
    std::vector<std::unique_ptr<RankStore>> servers;
    // The fixture's own store moves into the list and leaves `store_` null, so `Report` and `Read`
    // can't be used in this test.
    servers.push_back(std::move(store_));
    servers.push_back(stores_.Open());
    // Sized before the threads start, so the outer vector never reallocates and each thread
    // appends only to its own `names[t]` without a lock.
    std::vector<std::vector<std::string>> names(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value because the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([&, t] {
            // Every thread meets the same 40 players, half of them through each server.
            for (int p = 0; p < 40; ++p) names[t].push_back(servers[(t + p) % 2]->Name(Id(p)));
        });
    }
    for (std::thread& thread : threads) thread.join();
    // 40 distinct names in one thread's list mean that no two players share one. The comparison
    // below then shows that each thread got the same name for the same player, whichever server it
    // asked.
    std::set<std::string> distinct(names[0].begin(), names[0].end());
    EXPECT_EQ(distinct.size(), 40u);
    for (int t = 1; t < 8; ++t) EXPECT_EQ(names[t], names[0]) << "thread " << t;
}

TEST_P(RankStoreTest, ALowerScoreNeverReplacesAHigherOne) {
    Report(1, 500);
    Report(1, 300);
    Report(1, 500);
    Report(1, 700);
    Report(1, 20);
    // One row, not five, holds the player on each board. The reports cover a lower score, an equal
    // one and a higher one, and end on a low one, so a store that kept the latest score would show
    // 20.
    for (Period period : kPeriods) {
        const Board board = Read(1, period);
        ASSERT_EQ(board.ranks.size(), 1u);
        EXPECT_EQ(board.ranks[0].score, 700);
        EXPECT_EQ(board.player.score, 700);
        EXPECT_EQ(board.player.rank, 1);
    }
}

TEST_P(RankStoreTest, PlacesAreBestFirstAndThePlayersLineMatchesItsRow) {
    // Three players tie at 300 and one has 0, which is a real score with a place of its own and
    // not the same as having none.
    const int64_t scores[] = {40, 900, 300, 300, 0, 1200, 300};
    for (int p = 0; p < 7; ++p) Report(p, scores[p]);
    const Board board = Read(2, Period::Week);
    EXPECT_EQ(Scores(board), (std::vector<int64_t>{1200, 900, 300, 300, 300, 40, 0}));
    for (size_t i = 0; i < board.ranks.size(); ++i) EXPECT_EQ(board.ranks[i].rank, int64_t(i) + 1);
    // Each player's own line is the row with its name: the same place, no place shared.
    for (int p = 0; p < 7; ++p) {
        const Board own = Read(p, Period::Week);
        // Places count from 1, so place 5 is index 4. A player without a place would give -2,
        // which the cast turns into a huge index, and `at` throws instead of reading outside the
        // list.
        const BoardLine& row = own.ranks.at(static_cast<size_t>(own.player.rank - 1));
        EXPECT_EQ(row, own.player) << "player " << p;
        EXPECT_EQ(own.player.name, store_->Name(Id(p)));
    }
}

TEST_P(RankStoreTest, PlacesFollowABestRaisedPastOthers) {
    Report(1, 100);
    Report(2, 600);
    Report(3, 1100);
    Report(4, 1100);
    EXPECT_EQ(Read(1, Period::Today).player.rank, 4);
    Report(1, 1100);  // a tie with two who came earlier or later
    Report(2, 2000);
    const std::vector<int64_t> places = {Read(1, Period::Today).player.rank,
                                         Read(2, Period::Today).player.rank,
                                         Read(3, Period::Today).player.rank,
                                         Read(4, Period::Today).player.rank};
    EXPECT_EQ(places[1], 1);
    // The order among equal scores is left open. Players 1, 3 and 4 all have 1100 and must hold
    // places 2, 3 and 4 between them, in any order, with none shared or left out.
    EXPECT_EQ(std::set<int64_t>(places.begin(), places.end()), (std::set<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(Scores(Read(1, Period::Today)), (std::vector<int64_t>{2000, 1100, 1100, 1100}));
}

TEST_P(RankStoreTest, TheListStopsAtTheRowsAskedAndThePlayerBelowStillHasItsPlace) {
    for (int p = 0; p < 30; ++p) Report(p, 1000 - p);
    // Player 29 has 1000 - 29 = 971, the lowest of 30, while the tenth and last row listed is 1000
    // - 9 = 991. The place must therefore be worked out over the whole board, not found in the
    // rows returned.
    const Board board = Read(29, Period::Today, kMonday + 3600, 10);
    ASSERT_EQ(board.ranks.size(), 10u);
    EXPECT_EQ(board.ranks.back().score, 991);
    EXPECT_EQ(board.player.rank, 30);
    EXPECT_EQ(board.player.score, 971);
}

TEST_P(RankStoreTest, APlayerWithNoScoreOnABoardHasNoPlace) {
    Report(1, 50);
    store_->Name(Id(2));
    const Board board = Read(2, Period::Month);
    // -1 stands for no place and no score, which keeps it apart from a real score of 0. The name
    // is still filled in, because it belongs to the player and not to a board.
    EXPECT_EQ(board.player.rank, -1);
    EXPECT_EQ(board.player.score, -1);
    EXPECT_EQ(board.player.name, store_->Name(Id(2)));
    EXPECT_EQ(Read(3, Period::Month).player, (BoardLine{-1, "", -1}));  // never seen at all
}

TEST_P(RankStoreTest, EachBoardStartsEmptyWhenItsPeriodTurns) {
    const int64_t sunday = kMonday + 6 * 86400 + 23 * 3600;  // 2024-03-24 23:00
    const int64_t nextMonday = kMonday + 7 * 86400;
    const int64_t april = kMonday + 14 * 86400;  // 2024-04-01, a Monday
    Report(1, 800, kMonday + 60);
    Report(2, 600, sunday);
    // Both reports fall in the same week, but Monday's 800 is not on Sunday's daily board.
    EXPECT_EQ(Scores(Read(1, Period::Today, sunday)), (std::vector<int64_t>{600}));
    EXPECT_EQ(Scores(Read(1, Period::Week, sunday)), (std::vector<int64_t>{800, 600}));

    // The Sunday boards are read before this write, since the SQLite store deletes boards that are
    // over when a later report comes in.
    Report(3, 100, nextMonday);
    EXPECT_EQ(Scores(Read(3, Period::Today, nextMonday)), (std::vector<int64_t>{100}));
    EXPECT_EQ(Scores(Read(3, Period::Week, nextMonday)), (std::vector<int64_t>{100}));
    // 25 March starts a new day and a new week but not a new month, so the month's board still
    // holds last week's scores.
    EXPECT_EQ(Scores(Read(3, Period::Month, nextMonday)), (std::vector<int64_t>{800, 600, 100}));
    EXPECT_EQ(Read(1, Period::Week, nextMonday).player.rank, -1);

    Report(4, 50, april);
    EXPECT_EQ(Scores(Read(4, Period::Month, april)), (std::vector<int64_t>{50}));
}

TEST_P(RankStoreTest, ALineIsVerifiedWhileItsBestIsOneAReplayedGameReached) {
    Report(1, 500);
    Verified(2, 700);
    Board board = Read(1, Period::Today);
    EXPECT_EQ(Scores(board), (std::vector<int64_t>{700, 500}));
    EXPECT_EQ(Marks(board), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Read(2, Period::Month).player.verified);
    EXPECT_FALSE(board.player.verified);

    Report(2, 650);  // a lower best, only reported: the verified one stays
    EXPECT_EQ(Marks(Read(1, Period::Week)), (std::vector<bool>{true, false}));
    Report(2, 800);  // a higher one, only reported, takes the line
    board = Read(2, Period::Week);
    EXPECT_EQ(Scores(board), (std::vector<int64_t>{800, 500}));
    EXPECT_EQ(Marks(board), (std::vector<bool>{false, false}));
    EXPECT_FALSE(board.player.verified);
    // The mark needs a verified score that reaches the line's best. 750 is verified but below the
    // reported 800, so the line stays unmarked.
    Verified(2, 750);
    EXPECT_FALSE(Read(2, Period::Week).player.verified);
    // An equal score is enough: the best stays 800 and only the mark changes.
    Verified(2, 800);
    EXPECT_EQ(Read(2, Period::Week).player, (BoardLine{1, store_->Name(Id(2)), 800, true}));
    Verified(1, 900);
    EXPECT_EQ(Marks(Read(1, Period::Today)), (std::vector<bool>{true, true}));

    // A new period's board owes nothing to the last one's.
    const int64_t tuesday = kMonday + 86400 + 60;
    // 100 opens Tuesday's daily board as a reported score. On the week's board it is below the
    // verified 800, so that line keeps both its score and its mark.
    Report(2, 100, tuesday);
    EXPECT_FALSE(Read(2, Period::Today, tuesday).player.verified);
    EXPECT_TRUE(Read(2, Period::Week, tuesday).player.verified);
}

TEST_P(RankStoreTest, TwoServersShareOneBoard) {
    std::unique_ptr<RankStore> other = stores_.Open();
    Report(1, 400);
    other->Name(Id(2));
    other->Record({Id(2), 900, SlotsAt(kMonday + 3600), kMonday + 3600});
    // Each store must see what the other wrote, so the board is read through both. A store that
    // answered from its own memory would miss one of the two scores.
    const Board seen = other->Read(Id(1), SlotAt(Period::Week, kMonday + 3600), 100);
    EXPECT_EQ(Scores(seen), (std::vector<int64_t>{900, 400}));
    EXPECT_EQ(seen.player.rank, 2);
    EXPECT_EQ(Scores(Read(1, Period::Week)), (std::vector<int64_t>{900, 400}));
    EXPECT_TRUE(other->Healthy());
}

INSTANTIATE_TEST_SUITE_P(Stores, RankStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lattix_test::StoreName);

}  // namespace
