// Fills a rank store with players for the load benchmark, through the store's own code:
//   rank_fill (--db FILE | --redis HOST:PORT [--redis-prefix P]) --players N [--threads T]
// Player k (1 … N) has the id "%032x" of k and a best of (k * 7919) % 1000000 on all three boards
// of the current moment.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rank/RankService.h"
#include "rank/RedisRankStore.h"
#include "rank/ServerOptions.h"
#include "rank/SqliteRankStore.h"

using namespace rank_service;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    long players = 0;
    int threads = 1;
    std::vector<std::string> storeArgs;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--players") {
            players = std::stol(args[i + 1]);
        } else if (args[i] == "--threads") {
            threads = std::stoi(args[i + 1]);
        } else {
            storeArgs.push_back(args[i]);
            storeArgs.push_back(args[i + 1]);
        }
    }
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::Parse(storeArgs, error);
    if (!options || players <= 0 || threads <= 0) {
        std::fprintf(stderr, "usage: rank_fill (--db FILE | --redis HOST:PORT) --players N\n%s\n",
                     error.c_str());
        return 2;
    }
    std::unique_ptr<RankStore> store;
    if (!options->database.empty()) {
        store = std::make_unique<SqliteRankStore>(options->database);
        threads = 1;  // one writer at a time in any case
    } else {
        store = std::make_unique<RedisRankStore>(options->redisHost, options->redisPort,
                                                 options->redisPrefix);
    }
    const int64_t now = RankService::SystemNowMs() / 1000;
    const std::array<PeriodSlot, 3> slots = SlotsAt(now);
    std::atomic<long> next{1};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            char id[33];
            for (long k = next++; k <= players; k = next++) {
                std::snprintf(id, sizeof id, "%032lx", k);
                store->Name(id);
                store->Record({id, (k * 7919) % 1'000'000, slots, now});
                if (k % 100'000 == 0) std::fprintf(stderr, "rank_fill: %ld players\n", k);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("rank_fill: %ld players in %.1f s\n", players, seconds);
    return 0;
}
