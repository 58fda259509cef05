// Reading rank replies on the main thread: a board as lattix-rank sends it (100 rows and the
// player's), the largest reply still read (just under the body cap, every row beyond the cap
// dropped), and a hostile 60,000-row reply, refused by its size before any parsing. The first is
// the reference.
#include <benchmark/benchmark.h>

#include <string>

#include "game/meta/RankReply.h"

namespace {

std::string Reply(int rows) {
    std::string body = R"({"status":"ok","data":{"ranks":[)";
    for (int i = 1; i <= rows; ++i) {
        if (i > 1) body += ',';
        body += R"({"rank":)" + std::to_string(i) + R"(,"name":"Player)" + std::to_string(i * 7) +
                R"(","score":)" + std::to_string(1'000'000 - i) + "}";
    }
    return body + R"(],"playerRank":{"rank":57,"name":"Player399","score":999943}}})";
}

// The most rows that stay under the body cap.
int RowsUnderCap() {
    int rows = 100;
    while (Reply(rows + 100).size() < RankReply::kMaxBodyBytes) rows += 100;
    return rows;
}

void Read(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(RankReply::ParseRanks(200, body, why));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_RankReply_Board101(benchmark::State& state) {
    Read(state, Reply(101));
}
void BM_RankReply_LargestRead(benchmark::State& state) {
    Read(state, Reply(RowsUnderCap()));
}
void BM_RankReply_Hostile60000Rows(benchmark::State& state) {
    Read(state, Reply(60'000));
}

BENCHMARK(BM_RankReply_Board101)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankReply_LargestRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankReply_Hostile60000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
