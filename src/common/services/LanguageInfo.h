#pragma once
// One supported language, named by the system-language code the save file stores.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/SystemLanguage.h"

namespace Quillon::Common {

struct LanguageInfo {
    platform::SystemLanguage language = platform::SystemLanguage::English;

    // The code's name: the table's file name and the key of the language's display name.
    std::string Name() const;

    // The language whose code is named `name`; nothing for "Unknown" and unknown names.
    static std::optional<LanguageInfo> FromName(std::string_view name);

    bool operator==(const LanguageInfo& other) const = default;
};

}  // namespace Quillon::Common
