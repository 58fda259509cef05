#pragma once
// When the user must be asked for consent to personalised ads.
#include <optional>
#include <string_view>

namespace Quillon::Sdk {

enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };

std::string_view ConsentSettingName(ConsentSetting setting);
// The enumerator named exactly so; nothing for any other text.
std::optional<ConsentSetting> ConsentSettingFromName(std::string_view name);

}  // namespace Quillon::Sdk
