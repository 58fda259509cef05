#include "common/presentation/CivilTime.h"

namespace Quillon::Common {

// Eras of 400 years repeat exactly, so the date is shifted into a year that starts in March (the
// leap day falls last) and split into era, year of era and day of year.
int64_t CivilTime::DaysFromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                          // [0, 399]
    const int64_t mp = (month + 9) % 12;                        // March = 0
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;           // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146096]
    return era * 146097 + doe - 719468;
}

CivilTime CivilTime::FromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return CivilTime{year, month, day, 0, 0, 0};
}

CivilTime CivilTime::Local(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    return CivilTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

CivilTime CivilTime::Now() {
    return Local(std::time(nullptr));
}

}  // namespace Quillon::Common
