#include "platform/services/Json.h"

#include <array>
#include <charconv>

namespace platform::Json {
namespace {

template <typename JsonType>
std::string DumpCompact(const JsonType& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <typename JsonType>
std::optional<JsonType> ParseAs(std::string_view text) {
    try {
        JsonType value = JsonType::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string Dump(const nlohmann::json& value) { return DumpCompact(value); }
std::string Dump(const nlohmann::ordered_json& value) { return DumpCompact(value); }

std::string FloatToString(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

double Float(float value) {
    // Distinct decimals of up to 9 digits are distinct doubles, so the writer's shortest form
    // of this double is the float's text again.
    const std::string text = FloatToString(value);
    double number = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<nlohmann::json> Parse(std::string_view text) {
    return ParseAs<nlohmann::json>(text);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text) {
    return ParseAs<nlohmann::ordered_json>(text);
}

}  // namespace platform::Json
