/*
 * Turns stderr logging off once per process, however often a target asks.
 */
#include "FuzzInput.h"

#include "platform/services/Log.h"

namespace lattix_fuzz {

void QuietLogs() {
    static const bool quiet = [] {
        platform::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace lattix_fuzz
