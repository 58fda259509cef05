// The rank reply reader on any bytes: the first byte picks the HTTP status (even: 200), the rest is
// the body. Whatever comes, the reader returns, a board it accepts keeps its bounds, and a reply
// it does not count says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/meta/RankReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int status = data[0] % 2 == 0 ? 200 : 500;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string why;
    int skipped = 0;
    const std::optional<RankBoard> board = RankReply::ParseRanks(status, body, why, &skipped);
    if (board) {
        if (status != 200 || board->ranks.size() > RankReply::kMaxRows + 1 || skipped < 0) {
            std::abort();
        }
    } else if (why.empty()) {
        std::abort();
    }
    RankReply::ParsePing(status, body, why);
    why.clear();
    if (!RankReply::ParseSubmit(status, body, why) && why.empty()) std::abort();
    return 0;
}
