/*
 * Copies each key whose inner map has the requested language name, matched exactly; an unknown
 * name gives an empty table.
 */
#include "common/services/CombinedLocalization.h"

namespace Quillon::Common {

Localization CombinedLocalization::For(std::string_view languageName) const {
    Localization table;
    for (const auto& [key, texts] : combinedDict) {
        const auto it = texts.find(std::string(languageName));
        if (it != texts.end()) table.dict.emplace(key, it->second);
    }
    return table;
}

}  // namespace Quillon::Common
