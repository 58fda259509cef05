// How each store lets go of boards whose period is over.
#include <gtest/gtest.h>

#include "rank/RedisConnection.h"
#include "server/support/TestStores.h"

using namespace rank_service;
using lattix_test::StoreKind;
using lattix_test::TestRedis;
using lattix_test::TestStores;

namespace {

constexpr int64_t kMarch20 = 19802 * int64_t{86400} + 12 * 3600;  // Wednesday, noon UTC
const std::string kPlayer = "00000000000000000000000000000001";

TEST(SqliteStoreExpiry, WritesAfterTheTurnDeleteTheBoardsThatAreOver) {
    TestStores stores(StoreKind::Sqlite);
    std::unique_ptr<RankStore> store = stores.Open();
    store->Name(kPlayer);
    store->Record({kPlayer, 70, SlotsAt(kMarch20), kMarch20});
    const int64_t april = kMarch20 + 14 * 86400;
    store->Record({kPlayer, 80, SlotsAt(april), april});
    for (Period period : kPeriods) {
        EXPECT_TRUE(store->Read(kPlayer, SlotAt(period, kMarch20), 100).ranks.empty());
        EXPECT_EQ(store->Read(kPlayer, SlotAt(period, april), 100).player.score, 80);
    }
}

TEST(RedisStoreExpiry, EachBoardExpiresAnHourAfterItsSlotByTheServersClock) {
    TestRedis& redis = TestRedis::Instance();
    if (redis.missing()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string prefix = TestRedis::UniquePrefix();
    RedisRankStore store(redis.host(), redis.port(), prefix);
    store.Name(kPlayer);
    store.Record({kPlayer, 70, SlotsAt(kMarch20), kMarch20});
    RedisConnection direct(redis.host(), redis.port(), std::chrono::seconds(2));
    const int64_t expected[] = {12 * 3600, (4 * 24 + 12) * 3600, (11 * 24 + 12) * 3600};
    for (Period period : kPeriods) {
        const std::string key = store.BoardKey(SlotAt(period, kMarch20));
        EXPECT_EQ(key.rfind("{" + prefix + ":", 0), 0u) << key;  // a slot's keys share a shard
        const RedisReply ttl = direct.Command({"TTL", key});
        const int64_t want = expected[static_cast<int>(period)] + RedisRankStore::kGraceSeconds;
        EXPECT_LE(ttl.integer, want) << key;
        EXPECT_GE(ttl.integer, want - 5) << key;
    }
}

}  // namespace
