#pragma once
// The user's answer about personalised ads. The integer values are stored in the preferences.
#include <string_view>

namespace Quillon::Sdk {

enum class ConsentType { Unknown = 0, Personalized = 1, NonPersonalized = 2 };

// The enumerator's name, as the log lines show it.
std::string_view ConsentTypeName(ConsentType type);
// A stored integer; values outside the enumeration read as Unknown.
ConsentType ConsentTypeFromInt(int value);

}  // namespace Quillon::Sdk
