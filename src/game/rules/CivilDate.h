#pragma once
// Calendar dates without a clock or a time zone: the daily challenge names its day by the UTC
// date, the same everywhere, and stores it as text ("2026-12-24").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 .. 12
    int day = 1;    // 1 .. 31
    bool operator==(const CivilDate&) const = default;
    bool operator<(const CivilDate& o) const {
        return year != o.year ? year < o.year : month != o.month ? month < o.month : day < o.day;
    }
};

// Days from 1970-01-01 (negative before it), and back.
int64_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(int64_t days);
// The UTC date of a moment given as seconds since 1970-01-01 00:00 UTC.
CivilDate UtcDateOf(int64_t utcSeconds);

// "YYYY-MM-DD"; ParseDate takes only that form, with a day the month has.
std::string DateText(CivilDate date);
std::optional<CivilDate> ParseDate(std::string_view text);

}  // namespace rules
