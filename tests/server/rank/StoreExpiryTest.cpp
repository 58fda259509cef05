// How each store lets go of boards whose period is over.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/services/TempDir.h"
#include "rank/RedisConnection.h"
#include "server/support/TestStores.h"

using namespace rank_service;
using lattix_test::TempDir;
using lattix_test::TestRedis;
using lattix_test::TestStores;

namespace {

// Midweek and mid-month, so the day, the week and the month end at three different moments.
constexpr int64_t kMarch20 = 19802 * int64_t{86400} + 12 * 3600;  // Wednesday, noon UTC
const std::string kPlayer = "00000000000000000000000000000001";

// Rows of a table of the store's file.
int64_t Rows(const std::string& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &count, nullptr);
    const int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    // Must come before the close, because `sqlite3_close` refuses while a statement is still open.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

TEST(SqliteStoreExpiry, WritesAfterTheTurnDeleteTheBoardsThatAreOver) {
    TempDir folder;
    const std::string file = (folder.path() / "rank.sqlite").string();
    SqliteRankStore store(file);
    store.Name(kPlayer);
    store.Record({kPlayer, 70, SlotsAt(kMarch20), kMarch20, true});
    EXPECT_EQ(Rows(file, "verified_bests"), 3);
    // 3 April lies in another day, week and month, so all of the first report's boards are over.
    const int64_t april = kMarch20 + 14 * 86400;
    store.Record({kPlayer, 80, SlotsAt(april), april});
    for (Period period : kPeriods) {
        EXPECT_TRUE(store.Read(kPlayer, SlotAt(period, kMarch20), 100).ranks.empty());
        EXPECT_EQ(store.Read(kPlayer, SlotAt(period, april), 100).player.score, 80);
    }
    // Three rows are the new report's, one for each period. Empty reads alone could also come from
    // old rows being passed over, so the rows themselves are counted.
    EXPECT_EQ(Rows(file, "bests"), 3);
    EXPECT_EQ(Rows(file, "verified_bests"), 0);
}

TEST(RedisStoreExpiry, EachBoardExpiresAnHourAfterItsSlotByTheServersClock) {
    TestRedis& redis = TestRedis::Instance();
    if (redis.missing()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string prefix = TestRedis::UniquePrefix();
    RedisRankStore store(redis.host(), redis.port(), prefix);
    store.Name(kPlayer);
    store.Record({kPlayer, 70, SlotsAt(kMarch20), kMarch20, true});
    RedisConnection direct(redis.host(), redis.port(), std::chrono::seconds(2));
    // Seconds from Wednesday noon to the end of each slot: 12 hours left today, 4 more days to the
    // end of Sunday, and 11 more days to the end of 31 March. The order follows the values of
    // `Period`, which index it below.
    const int64_t expected[] = {12 * 3600, (4 * 24 + 12) * 3600, (11 * 24 + 12) * 3600};
    for (Period period : kPeriods) {
        const PeriodSlot slot = SlotAt(period, kMarch20);
        for (const std::string& key : {store.BoardKey(slot), store.VerifiedKey(slot)}) {
            EXPECT_EQ(key.rfind("{" + prefix + ":" + slot.Name() + "}", 0), 0u)
                << key;  // a slot's keys share a shard
            const RedisReply ttl = direct.Command({"TTL", key});
            const int64_t want = expected[static_cast<int>(period)] + RedisRankStore::kGraceSeconds;
            EXPECT_LE(ttl.integer, want) << key;
            // The time left runs down while the test works, hence the 5 seconds of slack. Redis
            // answers -1 for a key without expiry and -2 for a missing one, and both fail here.
            EXPECT_GE(ttl.integer, want - 5) << key;
        }
    }
}

}  // namespace
