#pragma once
// lattix-rank's service over a fresh store of each kind, on 127.0.0.1, with a clock the test sets
// and the game's pieces for verifying submitted games; an HTTP client of the test's own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "rank/GameVerifier.h"
#include "rank/RankHttpServer.h"
#include "rank/RankService.h"
#include "server/support/PlayedGame.h"
#include "server/support/TestStores.h"

namespace lattix_test {

inline constexpr int64_t kMondayNoonMs = (19800 * int64_t{86400} + 12 * 3600) * 1000;

inline constexpr auto Id = &PlayerIdOf;

inline std::string Ranks(const std::string& id, int type, int64_t score) {
    return "/getRanks?id=" + id + "&type=" + std::to_string(type) +
           "&score=" + std::to_string(score);
}

class RankServerTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    using json = nlohmann::json;

    void SetUp() override {
        store_ = stores_.Open();
        if (!store_) GTEST_SKIP() << TestStores::SkipReason();
        Serve(rank_service::ServiceLimits{});
    }
    void Serve(rank_service::ServiceLimits limits) {
        http_.reset();
        service_ = std::make_unique<rank_service::RankService>(
            *store_, limits, [this] { return nowMs_.load(); }, &verifier_);
        rank_service::HttpOptions options;
        options.port = 0;
        options.threads = 4;
        http_ = std::make_unique<rank_service::RankHttpServer>(*service_, options);
        const std::string url = http_->Start();
        ASSERT_FALSE(url.empty());
        client_ = std::make_unique<httplib::Client>(url);
    }
    // The status and the JSON body of a GET.
    std::pair<int, json> Get(const std::string& target, const httplib::Headers& headers = {}) {
        return Answer(client_->Get(target.c_str(), headers));
    }
    // The status and the JSON body of a game's log submitted for the player.
    std::pair<int, json> Submit(const std::string& playerId, const std::string& log) {
        return Answer(
            client_->Post(("/submit?id=" + playerId).c_str(), log, "application/x-ndjson"));
    }
    static std::pair<int, json> Answer(const httplib::Result& result) {
        if (!result) return {0, nullptr};
        return {result->status, json::parse(result->body, nullptr, false)};
    }
    std::vector<int64_t> Scores(const json& reply) {
        std::vector<int64_t> scores;
        for (const json& line : reply["data"]["ranks"]) scores.push_back(line["score"]);
        return scores;
    }

    TestStores stores_{GetParam()};
    std::unique_ptr<rank_service::RankStore> store_;
    std::atomic<int64_t> nowMs_{kMondayNoonMs};
    const rank_service::GameVerifier verifier_{Pieces()};
    std::unique_ptr<rank_service::RankService> service_;
    std::unique_ptr<rank_service::RankHttpServer> http_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace lattix_test
