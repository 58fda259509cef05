// content/achievements.json: the achievement list.
#include <cstdlib>
#include <set>

#include "FuzzInput.h"
#include "game/meta/AchievementTable.h"

// A broken rule aborts, which libFuzzer reports as a crash; a rejected or empty list passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const auto records = AchievementTable::Parse(std::string(lattix_fuzz::Text(data, size)));
    if (records.size() > AchievementTable::kMaxAchievements) std::abort();
    std::set<int> ids;
    for (const AchievementRecord& record : records) {
        // insert gives false in second for an id already seen, so two records sharing an id abort.
        if (!ids.insert(record.id).second) std::abort();
        if (record.threshold <= 0 || record.boosterCount <= 0) std::abort();
        if (record.boosterType < 1 || record.boosterType > 4) std::abort();
    }
    return 0;
}
