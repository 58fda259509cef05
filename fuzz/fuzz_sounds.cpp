// content/sounds.json: the sound table.
#include <cstdlib>
#include <set>

#include "FuzzInput.h"
#include "game/scene/sound/SoundTable.h"

// Parses the input as a sound table and aborts, which the fuzzer reports as a crash, when the
// records exceed the limit, share an id or leave one empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const auto records = SoundTable::Parse(lattix_fuzz::Text(data, size));
    if (records.size() > SoundTable::kMaxSounds) std::abort();
    std::set<std::string> ids;
    for (const SoundRecord& record : records) {
        if (record.id.empty() || !ids.insert(record.id).second) std::abort();
        // Written as a negated range so that NaN, which fails both comparisons, aborts too.
        if (!(record.clipVolume >= 0.f && record.clipVolume <= 1.f)) std::abort();
    }
    return 0;
}
