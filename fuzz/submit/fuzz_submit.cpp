// The referee of "/submit" on any bytes: whatever comes, it returns with a verdict, a refusal says
// why, and a score it accepts is within what the boards keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "rank/GameVerifier.h"
#include "rank/RanksRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const rank_service::GameVerifier verifier = [] {
        std::vector<std::string> problems;
        rules::PieceCatalog pieces = rules::PieceCatalog::FromFile(LATTIX_PIECES, problems);
        if (!problems.empty()) std::abort();
        return rank_service::GameVerifier(std::move(pieces));
    }();
    const rank_service::Verdict verdict =
        verifier.Verify(std::string_view(reinterpret_cast<const char*>(data), size));
    if (verdict.ok == !verdict.why.empty()) std::abort();
    if (verdict.ok &&
        (verdict.score < 0 || verdict.score > rank_service::RanksRequest::kMaxScore)) {
        std::abort();
    }
    return 0;
}
