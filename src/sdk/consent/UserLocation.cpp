/*
 * Gives each UserLocation value a fixed name, with "Unknown" also covering values outside the
 * enumeration.
 */
#include "sdk/consent/UserLocation.h"

namespace Quillon::Sdk {

std::string_view UserLocationName(UserLocation location) {
    switch (location) {
        case UserLocation::InEEA:
            return "InEEA";
        case UserLocation::NotInEEA:
            return "NotInEEA";
        case UserLocation::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace Quillon::Sdk
