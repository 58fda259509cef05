#pragma once
// The shared store: Redis, so that any number of lattix-rank processes serve one set of boards.
// Each board is one sorted set (member: player id, score: best) that expires a while after its
// slot is over; names live in one hash and a counter numbers new players. Keys:
//   {PREFIX:d19800}:best   the board of a slot; the braces keep all keys of a slot on one
//                          cluster shard
//   {PREFIX:d19800}:verified  each player's best of that board reached by a replayed game
//   PREFIX:names           player id -> name
//   PREFIX:players         the last number given to a new player
// A name never changes once given, so each process keeps the names it has seen (up to
// kCachedNames) and asks Redis only for the others.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rank/ConnectionPool.h"
#include "rank/RankStore.h"
#include "rank/RedisConnection.h"

namespace rank_service {

class RedisRankStore : public RankStore {
  public:
    // A board is kept this long after its slot ends, so that servers whose clocks differ a little
    // still find it.
    static constexpr int64_t kGraceSeconds = 3600;
    static constexpr std::chrono::milliseconds kTimeout{2000};
    static constexpr size_t kCachedNames = 200'000;

    // Connects once to check the address; throws StoreError when it cannot.
    RedisRankStore(std::string host, int port, std::string prefix);

    std::string Name(const std::string& playerId) override;
    void Record(const ScoreReport& report) override;
    Board Read(const std::string& playerId, const PeriodSlot& slot, int rows) override;
    bool Healthy() override;

    std::string BoardKey(const PeriodSlot& slot) const;
    std::string VerifiedKey(const PeriodSlot& slot) const;

  private:
    std::optional<std::string> CachedName(const std::string& playerId);
    void CacheName(const std::string& playerId, const std::string& name);
    // Fills the names of the lines whose ids are given, from the cache or from Redis, and their
    // verified marks, in one round trip.
    void FillNamesAndMarks(RedisConnection& c, const PeriodSlot& slot,
                           const std::vector<std::string>& ids, std::vector<BoardLine>& lines);

    std::mutex namesMutex_;
    std::unordered_map<std::string, std::string> names_;
    std::string host_;
    int port_;
    std::string prefix_;
    std::string namesKey_;
    std::string counterKey_;
    ConnectionPool<RedisConnection> pool_;
};

}  // namespace rank_service
