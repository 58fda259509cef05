#pragma once
// One authored default of the app config: a key, a type and the value written as text.
#include <optional>
#include <string>

#include "common/services/AppConfigValue.h"

namespace Quillon::Common {

enum class AppConfigValueType { Bool = 0, Integer = 1, Float = 2, String = 3 };

struct AppConfigItem {
    std::string key;
    AppConfigValueType type = AppConfigValueType::Bool;
    std::string value;

    // Nothing for a type outside the four, and (logged) for a number that does not parse.
    std::optional<AppConfigValue> GetValueObject() const;
};

}  // namespace Quillon::Common
