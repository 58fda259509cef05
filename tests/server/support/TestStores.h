#pragma once
// The two rank stores, made fresh for one test: SQLite in a file of a temporary folder, Redis under
// a key prefix of the test's own. Store tests run on both, by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/services/TempDir.h"
#include "rank/RedisRankStore.h"
#include "rank/SqliteRankStore.h"
#include "server/support/TestRedis.h"

namespace lattix_test {

enum class StoreKind { Sqlite, Redis };

// A player id of the client's form (32 hex digits) that stands for the number n.
inline std::string PlayerIdOf(int n) {
    char text[33];
    std::snprintf(text, sizeof text, "%032x", n);
    return text;
}

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

inline void PrintTo(StoreKind kind, std::ostream* out) {
    *out << (kind == StoreKind::Sqlite ? "Sqlite" : "Redis");
}

// Stores of one kind over the same data: a second call gives another client of the same boards
// (another connection pool, as a second server process would have).
class TestStores {
  public:
    explicit TestStores(StoreKind kind) : kind_(kind), prefix_(TestRedis::UniquePrefix()) {}

    // Nothing (and the test should skip) only when Redis is wanted and this machine has none;
    // a Redis that is there but does not answer throws.
    std::unique_ptr<rank_service::RankStore> Open() {
        if (kind_ == StoreKind::Sqlite) {
            return std::make_unique<rank_service::SqliteRankStore>(
                (folder_.path() / "rank.sqlite").string());
        }
        TestRedis& redis = TestRedis::Instance();
        if (redis.missing()) return nullptr;
        if (!redis.available()) throw std::runtime_error("no Redis for the tests: " + redis.why());
        return std::make_unique<rank_service::RedisRankStore>(redis.host(), redis.port(), prefix_);
    }
    static std::string SkipReason() {
        return "Redis store not tested: " + TestRedis::Instance().why();
    }

  private:
    StoreKind kind_;
    std::string prefix_;
    TempDir folder_;
};

}  // namespace lattix_test
