#pragma once
// The three boards a player is ranked on, by the number the client sends, and the calendar slot
// of each at a moment: a UTC day, a week from Monday, a month from its first day.
#include <array>
#include <cstdint>
#include <string>

namespace rank_service {

enum class Period { Today = 0, Week = 1, Month = 2 };
inline constexpr std::array<Period, 3> kPeriods{Period::Today, Period::Week, Period::Month};

// One board's slot: days [startDay, endDay) counted from 1970-01-01 UTC.
struct PeriodSlot {
    Period period = Period::Today;
    int64_t startDay = 0;
    int64_t endDay = 0;

    // "d19800", "w19800", "m19783": names the board in a store, unique across periods.
    std::string Name() const;
    // Seconds from `utcSeconds` until the slot ends (at least 1).
    int64_t SecondsLeft(int64_t utcSeconds) const;
    bool operator==(const PeriodSlot&) const = default;
};

// The slot of `period` that contains the moment.
PeriodSlot SlotAt(Period period, int64_t utcSeconds);
// The slots of all three periods at the moment, indexed by the period's number.
std::array<PeriodSlot, 3> SlotsAt(int64_t utcSeconds);

// Day number of a civil date (proleptic Gregorian) and back.
int64_t DaysFromCivil(int64_t year, int month, int day);
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);

}  // namespace rank_service
