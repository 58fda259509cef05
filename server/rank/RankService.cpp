/*
 * Handles rank, submit and ping requests against one store. The two recording requests pass the
 * address limit, then parsing, then the player limit, before any store work. Each reads the clock
 * once and uses that moment for both the limits and the board slots. A store failure becomes a
 * 503.
 */
#include "rank/RankService.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace rank_service {
namespace {
using json = nlohmann::json;

json Line(const BoardLine& line) {
    return {{"rank", line.rank},
            {"name", line.name},
            {"score", line.score},
            {"verified", line.verified}};
}

Reply StoreDown(const StoreError& error) {
    // The details go to the server's own log; the client sees only the status.
    std::fprintf(stderr, "lattix-rank: %s\n", error.what());
    return RankService::Error(503);
}

// A refused game says why, for the player's log; nothing was recorded.
Reply Refused(const std::string& why) {
    return {400, json{{"status", "error"}, {"reason", why}}.dump()};
}
}  // namespace

int64_t RankService::SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The store and the verifier are borrowed and must outlive the service. The verifier may be null,
// and then Submit() refuses everything.
RankService::RankService(RankStore& store, ServiceLimits limits, NowMs nowMs,
                         const GameVerifier* verifier)
    : store_(store),
      limits_(limits),
      nowMs_(std::move(nowMs)),
      verifier_(verifier),
      players_(limits.perPlayer),
      addresses_(limits.perAddress) {}

Reply RankService::Error(int status) {
    return {status, R"({"status":"error"})"};
}

Reply RankService::GetRanks(const QueryParams& params, const std::string& address) {
    const int64_t nowMs = nowMs_();
    // Checked before parsing, so malformed requests use up the address's allowance too.
    if (!addresses_.Allow(address, nowMs)) return Error(429);
    const std::optional<RanksRequest> request = RanksRequest::Parse(params);
    if (!request) return Error(400);
    if (!players_.Allow(request->playerId, nowMs)) return Error(429);
    try {
        const int64_t utcSeconds = nowMs / 1000;
        // The slots are fixed here, so the score is recorded and the board read in the same slot
        // even if midnight passes in between.
        ScoreReport report{request->playerId, request->score, SlotsAt(utcSeconds), utcSeconds};
        const std::string name = store_.Name(request->playerId);
        store_.Record(report);
        // The period's number serves as the index, which works because SlotsAt() returns the slots
        // in the enum's order.
        Board board =
            store_.Read(request->playerId, report.slots[static_cast<size_t>(request->period)],
                        limits_.boardRows);
        // The board may come back without the player's name; the one fetched above fills the gap.
        if (board.player.name.empty()) board.player.name = name;
        // A player below the first rows still finds its own row in the list.
        if (board.player.rank > static_cast<int64_t>(board.ranks.size())) {
            board.ranks.push_back(board.player);
        }
        json ranks = json::array();
        for (const BoardLine& line : board.ranks) ranks.push_back(Line(line));
        const json reply = {
            {"status", "ok"},
            {"data", {{"ranks", std::move(ranks)}, {"playerRank", Line(board.player)}}}};
        return {200, reply.dump()};
    } catch (const StoreError& error) {
        return StoreDown(error);
    }
}

Reply RankService::Submit(const QueryParams& params, std::string_view actionLog,
                          const std::string& address) {
    const int64_t nowMs = nowMs_();
    // One request for each block of the log begun.
    const size_t blocks = 1 + actionLog.size() / ServiceLimits::kSubmitBytesPerRequest;
    // An empty log costs 1 and a log of exactly one block costs 2. The price is charged before the
    // replay, so long logs use up the allowance faster, whether accepted or not.
    const double cost = static_cast<double>(blocks);
    if (!addresses_.Allow(address, nowMs, cost)) return Error(429);
    const std::optional<std::string> id = RanksRequest::PlayerIdParam(params);
    if (!id || !verifier_) return Error(400);
    // The player pays one request whatever the log's size, also before the replay, so refused
    // games count.
    if (!players_.Allow(*id, nowMs)) return Error(429);
    const Verdict verdict = verifier_->Verify(actionLog);
    if (!verdict.ok) return Refused(verdict.why);
    try {
        // Uses the time the request began, so a replay that runs past midnight still counts for
        // the day it was sent.
        const int64_t utcSeconds = nowMs / 1000;
        store_.Name(*id);
        // The score comes from the replay, and the final true is passed only here, after the
        // verifier accepted the game.
        store_.Record({*id, verdict.score, SlotsAt(utcSeconds), utcSeconds, true});
        const json reply = {{"status", "ok"}, {"data", {{"score", verdict.score}}}};
        return {200, reply.dump()};
    } catch (const StoreError& error) {
        return StoreDown(error);
    }
}

Reply RankService::Ping() {
    // Neither limit applies here, so frequent health checks do not get a 429.
    if (!store_.Healthy()) return Error(503);
    return {200, R"({"status":"ok"})"};
}

}  // namespace rank_service
