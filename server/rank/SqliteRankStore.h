#pragma once
// The embedded store: one SQLite file in WAL mode, one connection per serving thread with its
// statements prepared once. Boards of slots that are over are deleted a batch at a time by the
// writes that follow the turn of their period.
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "rank/ConnectionPool.h"
#include "rank/RankStore.h"

namespace rank_service {

class SqliteRankStore : public RankStore {
  public:
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kPruneBatch = 2000;

    // Creates the file and its tables when missing; throws StoreError when it cannot be used.
    explicit SqliteRankStore(std::string path);
    ~SqliteRankStore() override;

    std::string Name(const std::string& playerId) override;
    void Record(const ScoreReport& report) override;
    Board Read(const std::string& playerId, const PeriodSlot& slot, int rows) override;
    bool Healthy() override;

  private:
    class Connection;

    void Prune(Connection& connection, const PeriodSlot& current);

    std::string path_;
    ConnectionPool<Connection> pool_;
    // Per period, the first slot no older board remains before.
    std::array<std::atomic<int64_t>, 3> prunedBefore_{};
};

}  // namespace rank_service
