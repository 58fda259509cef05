/*
 * Names ConsentType values and turns stored integers back into them.
 */
#include "sdk/consent/ConsentType.h"

namespace Quillon::Sdk {

std::string_view ConsentTypeName(ConsentType type) {
    switch (type) {
        case ConsentType::Personalized:
            return "Personalized";
        case ConsentType::NonPersonalized:
            return "NonPersonalized";
        case ConsentType::Unknown:
            break;
    }
    return "Unknown";
}

// The cases must agree with the enumerator values, since Save stores those. A plain cast would let
// a stray 7 through; here it becomes Unknown.
ConsentType ConsentTypeFromInt(int value) {
    switch (value) {
        case 1:
            return ConsentType::Personalized;
        case 2:
            return ConsentType::NonPersonalized;
        default:
            return ConsentType::Unknown;
    }
}

}  // namespace Quillon::Sdk
