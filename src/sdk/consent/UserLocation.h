#pragma once
// Where the EEA check placed the user in this run.
#include <string_view>

namespace Quillon::Sdk {

enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };

std::string_view UserLocationName(UserLocation location);

}  // namespace Quillon::Sdk
