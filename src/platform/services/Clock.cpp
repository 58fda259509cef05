/*
 * Tells the time in whole seconds, from the system or from values that tests have fixed; a flag
 * beside each value says whether it applies.
 */
#include "platform/services/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace platform {
namespace {
std::atomic<bool> hasNow{false};
std::atomic<int64_t> fixedNow{0};
std::atomic<bool> hasOffset{false};
std::atomic<int64_t> fixedOffset{0};

// Rounds down where / rounds towards zero: -1 / 86400 is 0, but the last second before 1970
// belongs to day -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t Clock::NowUtc() {
    if (hasNow) return fixedNow;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::LocalOffsetSeconds(int64_t utc) {
    if (hasOffset) return fixedOffset;
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

int64_t Clock::TodayLocalTimestamp() { return FloorDiv(NowLocal(), 86400) * 86400; }

void Clock::SetFixedNow(std::optional<int64_t> utc) {
    // Value first, flag second, so that a reader on another thread that sees the flag also finds
    // the value.
    if (utc) fixedNow = *utc;
    hasNow = utc.has_value();
}

void Clock::SetFixedOffset(std::optional<int64_t> offsetSeconds) {
    if (offsetSeconds) fixedOffset = *offsetSeconds;
    hasOffset = offsetSeconds.has_value();
}

void Clock::AdvanceFixedNow(int64_t seconds) { fixedNow += seconds; }

}  // namespace platform
