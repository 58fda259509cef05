/*
 * Turns a UTC moment into the day, week and month slots of the boards. Moments are first reduced
 * to whole days since 1970-01-01; months then go through the civil date and back, while days and
 * weeks need only day arithmetic. It is all integer work, with no time zone involved.
 */
#include "rank/Period.h"

namespace rank_service {
namespace {
constexpr int64_t kDay = 86400;

// C++ division rounds toward zero; this takes one off when there is a remainder and the signs
// differ. One second before 1970 gives FloorDiv(-1, 86400) = 0 - 1 = -1, the day before day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

char Letter(Period period) {
    switch (period) {
        case Period::Today:
            return 'd';
        case Period::Week:
            return 'w';
        case Period::Month:
            return 'm';
    }
    return '?';
}
}  // namespace

int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yoe = year - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

std::string PeriodSlot::Name() const {
    return Letter(period) + std::to_string(startDay);
}

int64_t PeriodSlot::SecondsLeft(int64_t utcSeconds) const {
    const int64_t left = endDay * kDay - utcSeconds;
    return left > 0 ? left : 1;
}

PeriodSlot SlotAt(Period period, int64_t utcSeconds) {
    const int64_t today = FloorDiv(utcSeconds, kDay);
    switch (period) {
        case Period::Today:
            return {period, today, today + 1};
        // Day 19800 is a Monday, as 19803 % 7 is 0. The second modulo keeps the offset within 0 to
        // 6 before 1970: day -4 gives 6, so Monday is day -10.
        case Period::Week: {
            // 1970-01-01 was a Thursday, three days after a Monday.
            const int64_t monday = today - (((today + 3) % 7) + 7) % 7;
            return {period, monday, monday + 7};
        }
        case Period::Month: {
            int64_t year = 0;
            int month = 0, day = 0;
            CivilFromDays(today, year, month, day);
            // Day 19800 is the 18th of its month, so the slot starts at 19800 - 17 = 19783.
            const int64_t first = today - (day - 1);
            const int64_t next =
                month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
            return {period, first, next};
        }
    }
    // Reached only by a value outside the enum, which is treated as a single day.
    return {period, today, today + 1};
}

std::array<PeriodSlot, 3> SlotsAt(int64_t utcSeconds) {
    return {SlotAt(Period::Today, utcSeconds), SlotAt(Period::Week, utcSeconds),
            SlotAt(Period::Month, utcSeconds)};
}

}  // namespace rank_service
