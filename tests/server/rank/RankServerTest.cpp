// lattix-rank over real HTTP on 127.0.0.1: the wire format the game reads, what it refuses, the
// bounds it keeps, and the program itself with each store.
#include "server/support/RankServerFixture.h"

using namespace rank_service;
using lattix_test::Id;
using lattix_test::kMondayNoonMs;
using lattix_test::Ranks;
using lattix_test::RankServerTest;
using lattix_test::StoreKind;
using json = nlohmann::json;

namespace {

TEST_P(RankServerTest, AnswersInTheFormTheGameReads) {
    ASSERT_EQ(Get(Ranks(Id(1), 0, 900)).first, 200);
    // Player 1 asked with type 0 and still leads the type 1 board: one request enters the score
    // for every period, whichever board it asks to see.
    const auto [status, reply] = Get(Ranks(Id(2), 1, 450));
    ASSERT_EQ(status, 200);
    const std::string name1 = store_->Name(Id(1)), name2 = store_->Name(Id(2));
    // The whole reply is compared, so an extra or a missing field fails too. The names are read
    // from the store because the test does not choose them.
    EXPECT_EQ(reply, json::parse(R"({"status":"ok","data":{"ranks":[
                        {"rank":1,"name":")" +
                                 name1 + R"(","score":900,"verified":false},
                        {"rank":2,"name":")" +
                                 name2 + R"(","score":450,"verified":false}],
                      "playerRank":{"rank":2,"name":")" +
                                 name2 + R"(","score":450,"verified":false}}})"));
    EXPECT_EQ(Get("/ping"), (std::pair<int, json>{200, json{{"status", "ok"}}}));
}

TEST_P(RankServerTest, MalformedRequestsGet400AndChangeNothing) {
    const std::string id = Id(7);
    // The id is well formed, so most lines have a single fault. 4294967296 is 2^32, one more than
    // 32 unsigned bits hold; "1e3" is a number but not plain digits; %27%3B-- decodes to ';--
    // behind a good id; the last line is valid except for its length.
    const std::string bad[] = {
        "/getRanks",
        "/getRanks?id=" + id + "&type=0",
        "/getRanks?id=abc&type=0&score=10",
        "/getRanks?id=" + id + "&type=3&score=10",
        "/getRanks?id=" + id + "&type=0&score=-10",
        "/getRanks?id=" + id + "&type=0&score=1e3",
        "/getRanks?id=" + id + "&type=0&score=4294967296",
        "/getRanks?id=" + id + "&type=0&score=10&score=20",
        "/getRanks?id=" + id + "%27%3B--&type=0&score=10",
        "/getRanks?id=" + id + "&type=0&score=10&pad=" + std::string(600, 'x'),
    };
    for (const std::string& target : bad) {
        const auto [status, reply] = Get(target);
        EXPECT_EQ(status, 400) << target;
        EXPECT_EQ(reply, json({{"status", "error"}})) << target;
    }
    const auto [status, reply] = Get(Ranks(Id(8), 0, 5));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(Scores(reply), std::vector<int64_t>{5});  // nobody else was recorded
    EXPECT_EQ(Get("/nowhere").first, 404);
    EXPECT_EQ(Get("/nowhere").second, json({{"status", "error"}}));
    const httplib::Result post = client_->Post(Ranks(id, 0, 10).c_str(), "x", "text/plain");
    ASSERT_TRUE(post);
    // Only an error is required here, not a certain code.
    EXPECT_GE(post->status, 400);
    // Built by hand, because the client's Get() takes no body.
    httplib::Request withBody;  // a GET that carries a body
    withBody.method = "GET";
    withBody.path = Ranks(id, 0, 10);
    withBody.body = "x";
    EXPECT_EQ(Answer(client_->send(withBody)), (std::pair<int, json>{400, {{"status", "error"}}}));
    // Same player and score as before, so the board is unchanged unless the POST or the GET with a
    // body recorded player 7's 10.
    EXPECT_EQ(Scores(Get(Ranks(Id(8), 0, 5)).second), std::vector<int64_t>{5});
}

TEST_P(RankServerTest, TheBoardHasTheTopHundredAndThePlayersOwnLine) {
    // Written straight to the store, so the requests' rate limits play no part. The scores run
    // from 10000 down to 9871, all above the 1 that player 500 sends, which puts that player at
    // rank 131.
    for (int p = 0; p < 130; ++p) {
        store_->Name(Id(p));
        // The test clock is in milliseconds, the store's times in seconds.
        const int64_t now = kMondayNoonMs / 1000;
        store_->Record({Id(p), 10'000 - p, SlotsAt(now), now});
    }
    const auto [status, reply] = Get(Ranks(Id(500), 2, 1));
    ASSERT_EQ(status, 200);
    const json& ranks = reply["data"]["ranks"];
    ASSERT_EQ(ranks.size(), 101u);
    EXPECT_EQ(ranks[99]["rank"], 100);
    EXPECT_EQ(ranks[100], reply["data"]["playerRank"]);  // the player's row follows the hundred
    EXPECT_EQ(ranks[100]["rank"], 131);
    // Player 3 already holds 10000 - 3 = 9997, so sending it again moves nobody: rank 4, and no
    // extra row.
    EXPECT_EQ(ranks[100]["score"], 1);
    // A player among the hundred is listed once.
    EXPECT_EQ(Get(Ranks(Id(3), 2, 9997)).second["data"]["ranks"].size(), 100u);
}

TEST_P(RankServerTest, ThePeriodsTurnAtUtcMidnightMondayAndTheFirst) {
    nowMs_ = kMondayNoonMs - 24 * 3600 * 1000;  // Sunday 2024-03-17
    Get(Ranks(Id(1), 0, 300));
    nowMs_ = kMondayNoonMs - 12 * 3600 * 1000 - 1;  // a millisecond before Monday
    EXPECT_EQ(Scores(Get(Ranks(Id(2), 0, 200)).second), (std::vector<int64_t>{300, 200}));
    // Midnight starts a new day and, this being Monday, a new week, so player 1's 300 from Sunday
    // is gone from both. The month goes on and still has it.
    nowMs_ = kMondayNoonMs - 12 * 3600 * 1000;
    EXPECT_EQ(Scores(Get(Ranks(Id(2), 0, 200)).second), (std::vector<int64_t>{200}));
    EXPECT_EQ(Scores(Get(Ranks(Id(2), 1, 200)).second), (std::vector<int64_t>{200}));
    EXPECT_EQ(Scores(Get(Ranks(Id(2), 2, 200)).second), (std::vector<int64_t>{300, 200}));
    // Day 19800 is 18 March, and 14 days later is 1 April. The product in milliseconds does not
    // fit 32 bits, hence the int64_t.
    nowMs_ = (19814 * int64_t{86400}) * 1000;  // 2024-04-01
    EXPECT_EQ(Scores(Get(Ranks(Id(3), 2, 100)).second), (std::vector<int64_t>{100}));
}

TEST_P(RankServerTest, APlayerOrAnAddressOverItsRateGets429) {
    // The first limit is per player, the second per address: one request a second, with bursts of
    // three and six.
    Serve({100, RateLimit{1, 3}, RateLimit{1, 6}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(Ranks(Id(1), 0, 10)).first, 200);
    EXPECT_EQ(Get(Ranks(Id(1), 0, 10)), (std::pair<int, json>{429, json{{"status", "error"}}}));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Get(Ranks(Id(2), 0, 10)).first, 200);
    // Only five requests got through, three and two. The sixth is player 1's refused one, which
    // counts against the address as well.
    EXPECT_EQ(Get(Ranks(Id(3), 0, 10)).first, 429);  // the address has used its six
    // One second gives back one request to the player and one to the address, and player 1 uses
    // both on the next line.
    nowMs_ += 1000;
    EXPECT_EQ(Get(Ranks(Id(1), 0, 10)).first, 200);
    // X-Real-IP is believed only from a trusted proxy.
    EXPECT_EQ(Get(Ranks(Id(4), 0, 10), {{"X-Real-IP", "203.0.113.9"}}).first, 429);
}

// Runs each test above once per store, so both must give the same answers.
INSTANTIATE_TEST_SUITE_P(Stores, RankServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lattix_test::StoreName);

}  // namespace
