#pragma once
// JSON text in and out over nlohmann::json: a compact writer, floats written as the shortest
// text that reads back as the same 32-bit float, a bounded parser that never throws, and the
// number conversions every reader of outside or stored data uses.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::Json {

// No spaces or line breaks; members in the value's own order. Numbers with a fraction are
// written as the shortest text that reads back as the same double, whole ones keep a ".0"
// (3.0), non-finite ones become null. Invalid UTF-8 in a text is replaced instead of thrown.
std::string Dump(const nlohmann::json& value);
std::string Dump(const nlohmann::ordered_json& value);

// The shortest decimal text that reads back as `value` ("0.6" for 0.6f).
std::string FloatToString(float value);

// The number to store in a json for a float: the double nearest to the float's shortest text,
// which Dump writes as that same text (j["fill"] = Json::Float(0.6f) dumps "fill":0.6). A float
// stored directly would be written with the double's extra digits (0.6000000238418579).
double Float(float value);

// Arrays and objects nested deeper than this are refused before anything is built, so that no
// reader, and none of the library's recursive copies, comparisons and writers, can run out of
// stack on outside or stored data. The game's own documents nest at most a few levels.
inline constexpr int kMaxDepth = 64;
// Arrays, objects and values in one document: what keeps the memory of a parsed tree bounded
// (a value takes some tens of bytes) whatever the size cap of the text. Texts inside strings
// count as one value.
inline constexpr size_t kMaxValues = size_t{1} << 20;
// The size cap of a reader that sets none of its own.
inline constexpr size_t kDefaultMaxBytes = size_t{1} << 20;

// Nothing (and, when `why` is given, the reason) when the text is longer than `maxBytes`, nests
// deeper than kMaxDepth, holds more than kMaxValues values, or is not one complete JSON value.
std::optional<nlohmann::json> Parse(std::string_view text, size_t maxBytes = kDefaultMaxBytes,
                                    std::string* why = nullptr);
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text,
                                                   size_t maxBytes = kDefaultMaxBytes,
                                                   std::string* why = nullptr);

// A JSON number that is a whole number in the range of T: an integer, or a number written with
// a fraction that is zero (1.0). Nothing for every other value, so no conversion can overflow.
template <class T, class JsonType>
std::optional<T> ToInteger(const JsonType& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.template get<uint64_t>();
        if (std::in_range<T>(number)) return static_cast<T>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.template get<int64_t>();
        if (std::in_range<T>(number)) return static_cast<T>(number);
    } else if (value.is_number_float()) {
        const double number = value.template get<double>();
        // The upper end, 2^digits, is exact as a double where the largest T may not be.
        const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        if (std::trunc(number) == number && number >= lowest && number < end) {
            return static_cast<T>(number);
        }
    }
    return std::nullopt;
}

// A JSON number that is finite as a float (a text such as 1e999 reads as an infinite double).
template <class JsonType>
std::optional<float> ToFloat(const JsonType& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.template get<double>();
    if (!(std::fabs(number) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace platform::Json
