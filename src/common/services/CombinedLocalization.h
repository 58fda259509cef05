#pragma once
// Authoring-time table holding every language at once: key -> (language name -> text). The
// running game reads the per-language tables only.
#include <map>
#include <string>
#include <string_view>

#include "common/services/Localization.h"

namespace Quillon::Common {

struct CombinedLocalization {
    std::map<std::string, std::map<std::string, std::string>> combinedDict;

    // The table of one language; keys without a text for it are left out.
    Localization For(std::string_view languageName) const;
};

}  // namespace Quillon::Common
