#include "platform/services/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::Json {
namespace {

template <typename JsonType>
std::string DumpScalar(const JsonType& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The library's own number writer is not always shortest at the far ends of the float range
// (1.1756458e-38 came out as 1.1756457999999999e-38); the standard one is.
void WriteNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <typename JsonType>
void Write(const JsonType& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ',';
            out += DumpScalar(JsonType(it.key()));
            out += ':';
            Write(*it, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ',';
            Write(*it, out);
        }
        out += ']';
    } else if (value.is_number_float()) {
        WriteNumber(value.template get<double>(), out);
    } else {
        out += DumpScalar(value);
    }
}

template <typename JsonType>
std::string DumpCompact(const JsonType& value) {
    std::string out;
    Write(value, out);
    return out;
}

// The shape of a text as far as the bounds go, read without building anything: brackets and
// separators outside strings are always structure in valid JSON, and invalid text is refused by
// the parser anyway.
struct Shape {
    bool tooDeep = false;
    size_t values = 1;  // every ',' and every opening bracket starts one more
};

Shape Measure(std::string_view text) {
    Shape shape;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++shape.values;
            if (++depth > kMaxDepth) {
                shape.tooDeep = true;
                return shape;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',') {
            ++shape.values;
        }
    }
    return shape;
}

template <typename JsonType>
std::optional<JsonType> ParseAs(std::string_view text, size_t maxBytes, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<JsonType> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > maxBytes) {
        return refuse("longer than " + std::to_string(maxBytes) + " bytes");
    }
    const Shape shape = Measure(text);
    if (shape.tooDeep) {
        return refuse("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (shape.values > kMaxValues) {
        return refuse("made of more than " + std::to_string(kMaxValues) + " values");
    }
    try {
        JsonType value = JsonType::parse(text.begin(), text.end(), nullptr, false);
        if (!value.is_discarded()) return value;
    } catch (const std::exception&) {
    }
    return refuse("not valid JSON");
}

}  // namespace

std::string Dump(const nlohmann::json& value) {
    return DumpCompact(value);
}
std::string Dump(const nlohmann::ordered_json& value) {
    return DumpCompact(value);
}

std::string FloatToString(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

double Float(float value) {
    // Distinct decimals of up to 9 digits are distinct doubles, so the shortest form of this
    // double is the float's text again.
    const std::string text = FloatToString(value);
    double number = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<nlohmann::json> Parse(std::string_view text, size_t maxBytes, std::string* why) {
    return ParseAs<nlohmann::json>(text, maxBytes, why);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, size_t maxBytes,
                                                   std::string* why) {
    return ParseAs<nlohmann::ordered_json>(text, maxBytes, why);
}

}  // namespace platform::Json
