/*
 * Maps language codes to names and back through the same platform name function, so both
 * directions agree.
 */
#include "common/services/LanguageInfo.h"

namespace Quillon::Common {

using platform::SystemLanguage;

std::string LanguageInfo::Name() const {
    return std::string(platform::SystemLanguageName(language));
}

std::optional<LanguageInfo> LanguageInfo::FromName(std::string_view name) {
    // Unknown ends the range and is excluded, so no result carries it.
    for (int code = 0; code < static_cast<int>(SystemLanguage::Unknown); ++code) {
        const auto language = static_cast<SystemLanguage>(code);
        if (platform::SystemLanguageName(language) == name) return LanguageInfo{language};
    }
    return std::nullopt;
}

}  // namespace Quillon::Common
