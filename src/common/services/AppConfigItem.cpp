/*
 * Converts a default written as text into a typed config value. GetValueObject picks the
 * conversion by the item's type, and the numeric ones go through ParseNumber, which trims the text
 * and accepts it only if the rest is a number from end to end.
 */
#include "common/services/AppConfigItem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // std::from_chars rejects a leading plus, so "+5" is cut to "5"; a lone "+" is kept and then
    // fails to parse.
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    return text;
}

// The whole text as a number of type T, "." as the decimal mark whatever the locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check rejects partial reads: "3.5" as int32_t stops at the point, and "12abc" at the
    // a. Out-of-range numbers come back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<AppConfigValue> AppConfigItem::GetValueObject() const {
    switch (type) {
        case AppConfigValueType::Bool:
            // Text other than "true" in some letter case counts as false, without a log entry;
            // spaces are not trimmed here.
            return AppConfigValue{Lower(value) == "true"};
        case AppConfigValueType::Integer:
            if (auto number = ParseNumber<int32_t>(value)) return AppConfigValue{*number};
            break;
        case AppConfigValueType::Float:
            if (auto number = ParseNumber<float>(value)) return AppConfigValue{*number};
            break;
        case AppConfigValueType::String:
            return AppConfigValue{value};
        default:
            return std::nullopt;
    }
    platform::Log::Error("[AppConfigItem] The default of \"" + key + "\" is not a number: \"" +
                         value + "\"");
    return std::nullopt;
}

}  // namespace Quillon::Common
