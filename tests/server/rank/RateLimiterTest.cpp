// Requests per key over time, on a clock the test moves.
#include <gtest/gtest.h>

#include "rank/RateLimiter.h"

using rank_service::RateLimit;
using rank_service::RateLimiter;

namespace {

int Allowed(RateLimiter& limiter, const std::string& key, int64_t nowMs, int tries) {
    int allowed = 0;
    for (int i = 0; i < tries; ++i) allowed += limiter.Allow(key, nowMs) ? 1 : 0;
    return allowed;
}

TEST(RateLimiter, ABurstThenTheRefillRatePerKey) {
    RateLimiter limiter(RateLimit{2, 5});
    EXPECT_EQ(Allowed(limiter, "a", 0, 8), 5);
    EXPECT_EQ(Allowed(limiter, "b", 0, 8), 5);    // keys do not share a bucket
    EXPECT_EQ(Allowed(limiter, "a", 250, 3), 0);  // half a request refilled
    EXPECT_EQ(Allowed(limiter, "a", 1000, 3), 2);
    EXPECT_EQ(Allowed(limiter, "a", 60'000, 9), 5);  // a long pause refills to the burst only
    EXPECT_EQ(Allowed(limiter, "a", 30'000, 3), 0);  // a clock that steps back adds nothing
}

TEST(RateLimiter, ACostlierRequestTakesMoreOfTheBucket) {
    RateLimiter limiter(RateLimit{2, 10});
    EXPECT_TRUE(limiter.Allow("a", 0, 8));
    EXPECT_FALSE(limiter.Allow("a", 0, 4));  // two left: nothing is taken
    EXPECT_EQ(Allowed(limiter, "a", 0, 3), 2);
    EXPECT_FALSE(limiter.Allow("b", 0, 11));  // more than a whole bucket
    EXPECT_TRUE(limiter.Allow("a", 2000, 4));
}

TEST(RateLimiter, NoLimitAtRateZero) {
    RateLimiter limiter(RateLimit{0, 0});
    EXPECT_EQ(Allowed(limiter, "a", 0, 1000), 1000);
    EXPECT_EQ(limiter.trackedKeys(), 0u);
}

TEST(RateLimiter, AFullTableForgetsIdleKeysAndRefusesNewOnesWhileAllAreBusy) {
    RateLimiter limiter(RateLimit{1, 2, 3});
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(limiter.Allow(key, 0));
    EXPECT_FALSE(limiter.Allow("d", 0));  // every bucket is still refilling
    EXPECT_EQ(limiter.trackedKeys(), 3u);
    EXPECT_TRUE(limiter.Allow("d", 1000));  // by now all three are full again and forgotten
    EXPECT_EQ(limiter.trackedKeys(), 1u);
}

}  // namespace
