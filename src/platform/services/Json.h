#pragma once
// JSON text in and out over nlohmann::json: a compact writer, floats written as the shortest
// text that reads back as the same 32-bit float, and a parser that never throws.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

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

// Nothing when the text is not one complete JSON value.
std::optional<nlohmann::json> Parse(std::string_view text);
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text);

}  // namespace platform::Json
