/*
 * Converts between dates, day numbers and text with integer arithmetic alone. Both directions
 * count years from March, which puts the leap day at the end of a year, and split them into
 * 400-year eras. Moments are first cut down to whole days, and text is checked for form and range
 * before it becomes a date.
 */
#include "game/rules/CivilDate.h"

#include <charconv>
#include <cstdio>

namespace rules {
namespace {
// Rounds down where C++ division rounds toward zero: one second before 1970 is -1 / 86400 = 0,
// corrected to day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool Leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}
}  // namespace

// The proleptic Gregorian calendar counted in eras of 400 years (146 097 days).
int64_t DaysFromCivil(CivilDate d) {
    const int64_t y = d.year - (d.month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    // March counts as month 0: April 1 gives (153 + 2) / 5 = 31, the days of March.
    const int64_t dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 has year 1969, era 4 and day 135080 of it: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing. Without the last one, day 146096 of an
    // era would give year 400 instead of 399.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they get one added.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

CivilDate UtcDateOf(int64_t utcSeconds) {
    return CivilFromDays(FloorDiv(utcSeconds, 86400));
}

std::string DateText(CivilDate d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t at, size_t length, int& out) {
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, out);
        // from_chars stops quietly at a non-digit, so the end must be checked too.
        return error == std::errc() && end == first + length;
    };
    CivilDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day))
        return std::nullopt;
    // The month is tested before DaysIn uses it. 2023-02-29 fails, as that February has 28 days.
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > DaysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

}  // namespace rules
