#pragma once
// A calendar date and time of day with no time zone attached, and the proleptic Gregorian day
// arithmetic that turns dates into day numbers and back.
#include <cstdint>
#include <ctime>

namespace Quillon::Common {

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Days from 1970-01-01 to the given date (negative before it).
    static int64_t DaysFromCivil(int year, int month, int day);
    // The date `days` days after 1970-01-01.
    static CivilTime FromDays(int64_t days);

    // This process's local time zone (TZ) applied to a point in time.
    static CivilTime Local(std::time_t time);
    static CivilTime Now();

    // The same date at 00:00:00.
    CivilTime Date() const { return CivilTime{year, month, day, 0, 0, 0}; }
    int64_t DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

    bool operator==(const CivilTime&) const = default;
};

}  // namespace Quillon::Common
