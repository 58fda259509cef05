#pragma once
// lattix-rank's own service over a fresh store, on 127.0.0.1, with its clock at noon of
// kServerDay; with the game's pieces it verifies submitted games, without them it has no
// "/submit", as an older server would.
#include <memory>
#include <string>

#include "rank/GameVerifier.h"
#include "rank/RankHttpServer.h"
#include "rank/RankService.h"
#include "server/support/PlayedGame.h"
#include "server/support/TestStores.h"

namespace lattix::testing {

inline constexpr int64_t kServerDay = 19800;  // Monday 2024-03-18
inline constexpr int64_t kServerNow = kServerDay * 86400 + 12 * 3600;

class RankServer {
  public:
    explicit RankServer(lattix_test::StoreKind kind, bool verifies = false)
        : stores_(kind), store_(stores_.Open()), verifies_(verifies) {}
    bool available() const { return store_ != nullptr; }
    std::string Start() {
        service_ = std::make_unique<rank_service::RankService>(
            *store_, rank_service::ServiceLimits{}, [] { return kServerNow * 1000; },
            verifies_ ? &verifier_ : nullptr);
        rank_service::HttpOptions options;
        options.port = 0;
        options.threads = 2;
        options.keepAliveRequests = 1;  // so that stopping waits on no idle connection
        http_ = std::make_unique<rank_service::RankHttpServer>(*service_, options);
        return http_->Start();
    }
    rank_service::RankStore& store() { return *store_; }
    // A rival's best as its own client sent it, `daysAgo` days before the server's now.
    void Report(const std::string& id, int score, int64_t daysAgo = 0) {
        const int64_t at = kServerNow - daysAgo * 86400;
        store_->Name(id);
        store_->Record({id, score, rank_service::SlotsAt(at), at});
    }
    // The player's line on a board of the server's now.
    rank_service::BoardLine Line(const std::string& id, rank_service::Period period) {
        return store_->Read(id, rank_service::SlotAt(period, kServerNow), 100).player;
    }

  private:
    lattix_test::TestStores stores_;
    std::unique_ptr<rank_service::RankStore> store_;
    bool verifies_;
    const rank_service::GameVerifier verifier_{lattix_test::Pieces()};
    std::unique_ptr<rank_service::RankService> service_;
    std::unique_ptr<rank_service::RankHttpServer> http_;
};

}  // namespace lattix::testing
