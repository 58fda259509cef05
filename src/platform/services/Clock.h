#pragma once
// The wall clock and the local time zone, in one place so that tests can set both.
#include <cstdint>
#include <optional>

namespace platform {

class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t NowUtc();
    // The local zone's offset from UTC at that moment, in seconds (east positive).
    static int64_t LocalOffsetSeconds(int64_t utc);
    // Seconds since 1970-01-01 00:00 of the local calendar (no zone conversion afterwards).
    static int64_t NowLocal() { return NowUtc() + LocalOffsetSeconds(NowUtc()); }
    // 86 400 x the number of days from 1970-01-01 to today's local date.
    static int64_t TodayLocalTimestamp();

    // Tests: a fixed "now" and a fixed zone offset; nullopt returns to the real clock / zone.
    static void SetFixedNow(std::optional<int64_t> utc);
    static void SetFixedOffset(std::optional<int64_t> offsetSeconds);
    static void AdvanceFixedNow(int64_t seconds);
};

}  // namespace platform
