#pragma once
// What the rank server answers, apart from HTTP itself: "/getRanks" records the player's best on
// the three current boards and returns the asked one (the first rows, then the player's own row
// when it stands below them, and the player's line);
// "/ping" says whether the store answers; "/submit" (with a verifier) replays a finished game's
// action log and records the score it reaches as verified on the three current boards.
// Malformed requests get 400 and touch nothing; a player or an address over its rate gets 429.
// Every reply is a JSON object with "status".
#include <cstdint>
#include <functional>
#include <string>

#include "rank/GameVerifier.h"
#include "rank/RankStore.h"
#include "rank/RanksRequest.h"
#include "rank/RateLimiter.h"

namespace rank_service {

struct ServiceLimits {
    // A submitted log takes one request of its address's rate for each of these bytes begun:
    // verifying a largest log costs as much as some sixty typical ones.
    static constexpr size_t kSubmitBytesPerRequest = 16 * 1024;
    int boardRows = 100;
    RateLimit perPlayer{1, 10};
    RateLimit perAddress{50, 200};
};

struct Reply {
    int status = 200;
    std::string body;
};

class RankService {
  public:
    // `nowMs`: milliseconds since 1970-01-01 UTC; the boards turn over by it.
    using NowMs = std::function<int64_t()>;
    static int64_t SystemNowMs();

    // Without a verifier there is no "/submit".
    RankService(RankStore& store, ServiceLimits limits, NowMs nowMs = SystemNowMs,
                const GameVerifier* verifier = nullptr);

    Reply GetRanks(const QueryParams& params, const std::string& address);
    Reply Submit(const QueryParams& params, std::string_view actionLog, const std::string& address);
    Reply Ping();
    bool Verifies() const { return verifier_ != nullptr; }
    // {"status":"error"} with that HTTP status.
    static Reply Error(int status);

  private:
    RankStore& store_;
    ServiceLimits limits_;
    NowMs nowMs_;
    const GameVerifier* verifier_;
    RateLimiter players_;
    RateLimiter addresses_;
};

}  // namespace rank_service
