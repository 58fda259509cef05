#pragma once
// The rank server's HTTP side: "/getRanks?id=…&type=…&score=…" and "/ping", answered as JSON in the
// format the game's rank client reads. Shared by the rank_server tool and the game's tests.
#include <cstdint>
#include <functional>
#include <mutex>

#include "rank_server/RankStore.h"

namespace httplib {
class Server;
}

namespace rank_server {

class RankService {
  public:
    // `today` gives the server's current day (days since 1970-01-01, local calendar).
    RankService(RankStore& store, std::function<int64_t()> today);

    // Adds the two routes to `server`.
    void Install(httplib::Server& server);

    // The local calendar day now.
    static int64_t LocalToday();

  private:
    RankStore& store_;
    std::function<int64_t()> today_;
    std::mutex mutex_;  // the server answers on several threads; the store is used by one at a time
};

}  // namespace rank_server
