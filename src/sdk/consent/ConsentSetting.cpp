/*
 * Converts ConsentSetting values to their names and back, with the spellings kept in one switch
 * that both directions use.
 */
#include "sdk/consent/ConsentSetting.h"

namespace Quillon::Sdk {

std::string_view ConsentSettingName(ConsentSetting setting) {
    switch (setting) {
        case ConsentSetting::NotRequired:
            return "NotRequired";
        case ConsentSetting::RequireAll:
            return "RequireAll";
        case ConsentSetting::RequireOnlyInEEA:
            break;
    }
    return "RequireOnlyInEEA";
}

std::optional<ConsentSetting> ConsentSettingFromName(std::string_view name) {
    // A new enumerator must be added to this list as well as to the switch, or its name will not
    // be recognised.
    for (ConsentSetting setting : {ConsentSetting::NotRequired, ConsentSetting::RequireOnlyInEEA,
                                   ConsentSetting::RequireAll}) {
        if (ConsentSettingName(setting) == name) return setting;
    }
    return std::nullopt;
}

}  // namespace Quillon::Sdk
