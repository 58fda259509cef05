#pragma once
// Composite formatting of translated texts: "{0}" is the first parameter, "{1}" the second …;
// "{{" and "}}" are literal braces. A placeholder without a parameter, or with an alignment or
// format part, is left as it stands, so a short parameter list never loses text.
#include <string>
#include <string_view>
#include <vector>

namespace Quillon::Common::TextFormat {

std::string Composite(std::string_view format, const std::vector<std::string>& parameters);

}  // namespace Quillon::Common::TextFormat
