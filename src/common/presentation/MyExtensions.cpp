/*
 * Converts calendar times to seconds without a zone, but seconds to calendar times in the local
 * zone, so a round trip shifts by the local offset unless that is zero.
 */
#include "common/presentation/MyExtensions.h"

#include <ctime>

int64_t MyExtensions::ToUnixTimestamp(const Quillon::Common::CivilTime& dateTime) {
    const int64_t days =
        Quillon::Common::CivilTime::DaysFromCivil(dateTime.year, dateTime.month, dateTime.day);
    return days * 86400 + int64_t{dateTime.hour} * 3600 + int64_t{dateTime.minute} * 60 +
           dateTime.second;
}

Quillon::Common::CivilTime MyExtensions::FromUnixTimestamp(int64_t timestamp) {
    return Quillon::Common::CivilTime::Local(static_cast<std::time_t>(timestamp));
}
