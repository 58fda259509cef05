/*
 * Checks the Json helpers from both ends: writing floats and documents as compact text, and
 * reading outside text under limits on depth, value count and length. Writing tests compare exact
 * text and read it back with strtof, so both brevity and precision are covered. Parsing tests
 * probe each limit on both sides and, where a reason is given, its wording. The last tests cover
 * conversion of parsed numbers to integers and floats, where an unfit value gives nullopt.
 */
#include "platform/services/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace platform {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The significant digits of a decimal text, without sign, point, exponent or padding zeros.
std::string Digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        // Exponent digits are not significant: "1e-07" must give "1".
        if (c == 'e') break;
        if (c >= '0' && c <= '9') digits += c;
    }
    // Zeros before the first other digit only place the point: "0.0012" is collected as "00012"
    // and becomes "12".
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Trailing zeros are gone too, so "3.0" and "3" both give "3" and the two writers can be
    // compared.
    return digits;
}

TEST(JsonFloat, WritesTheShortestTextThatReadsBackAsTheFloat) {
    struct Case {
        float value;
        const char* text;
        // Differs from `text` for whole numbers: a dumped 3.0f keeps its ".0", so it still reads
        // as a floating-point number.
        const char* dumped;
    };
    const Case cases[] = {
        {0.6f, "0.6", "0.6"},
        {0.1f, "0.1", "0.1"},
        {1e-7f, "1e-07", "1e-07"},
        {-2.5f, "-2.5", "-2.5"},
        {3.0f, "3", "3.0"},
        {0.3333333f, "0.3333333", "0.3333333"},
        // Where the library's own writer gives 17 digits.
        {1.1756458e-38f, "1.1756458e-38", "1.1756458e-38"},
        {1.67e-43f, "1.67e-43", "1.67e-43"},
        {FLT_MAX, "3.4028235e+38", "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Json::FloatToString(c.value), c.text);
        EXPECT_EQ(Json::Dump(json(Json::Float(c.value))), c.dumped);
        EXPECT_EQ(std::strtof(c.text, nullptr), c.value);
    }
}

TEST(JsonFloat, EveryFloatOfASweepRoundTripsWithItsShortestDigits) {
    int checked = 0;
    // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and never end.
    // The odd step varies the low bits as well as sign and exponent, and visits 65552 patterns.
    for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 65521) {
        const uint32_t pattern = static_cast<uint32_t>(bits);
        float value;
        // Copies the bit pattern into the float; a pointer cast would break the aliasing rules.
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string dumped = Json::Dump(json(Json::Float(value)));
        ASSERT_EQ(std::strtof(dumped.c_str(), nullptr), value) << dumped;
        ASSERT_EQ(Digits(dumped), Digits(Json::FloatToString(value))) << dumped;
        ++checked;
    }
    // Guards against a sweep that skips nearly everything; infinities and NaNs take up only 1 in
    // 256 patterns.
    EXPECT_GT(checked, 60000);
}

TEST(JsonDump, IsCompactKeepsMemberOrderAndNeverThrows) {
    // A plain json object would sort its keys and put "empty" first.
    ordered_json setting;
    setting["tutorialClassic"] = true;
    setting["fillTimer"] = Json::Float(0.6f);
    setting["list"] = ordered_json::array({1, Json::Float(0.1f), "a\"b", nullptr});
    setting["empty"] = ordered_json::object();
    EXPECT_EQ(Json::Dump(setting),
              R"({"tutorialClassic":true,"fillTimer":0.6,"list":[1,0.1,"a\"b",null],"empty":{}})");

    // JSON has no infinity, and a byte that is not UTF-8 becomes U+FFFD, written as EF BF BD,
    // instead of raising an exception.
    EXPECT_EQ(Json::Dump(json(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(Json::Dump(json("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(JsonParse, GivesNothingForTextThatIsNotOneJsonValue) {
    // Besides empty and unfinished text, these hold a trailing comma, text after the value, a bare
    // word, single quotes and a leading zero.
    for (const char* text : {"", "{", "[1,]", "{\"a\":1} x", "nan", "'a'", "{\"a\":01}"}) {
        EXPECT_FALSE(Json::Parse(text).has_value()) << text;
        EXPECT_FALSE(Json::ParseOrdered(text).has_value()) << text;
    }
}

TEST(JsonParse, ReadsValuesAndOrderedParseKeepsMemberOrder) {
    auto value = Json::Parse(R"({"b":[1,2.5],"a":"x"})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["b"][1].get<float>(), 2.5f);
    EXPECT_EQ((*value)["a"], "x");

    auto ordered = Json::ParseOrdered(R"({"b":1,"a":{"d":2,"c":0.6}})");
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(Json::Dump(*ordered), R"({"b":1,"a":{"d":2,"c":0.6}})");
}

std::string Nested(int depth, const std::string& inside = "") {
    // Nested(2, "{}") gives "[[{}]]".
    return std::string(static_cast<size_t>(depth), '[') + inside +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonParse, RefusesNestingDeeperThanTheLimitBeforeBuildingAnything) {
    std::string why;
    // The limit is inclusive: 64 levels pass and 65 are refused.
    EXPECT_TRUE(Json::Parse(Nested(Json::kMaxDepth)).has_value());
    EXPECT_FALSE(Json::Parse(Nested(Json::kMaxDepth + 1), Json::kDefaultMaxBytes, &why));
    EXPECT_EQ(why, "nested deeper than 64 levels");
    // Deep enough to overflow the stack in any recursive reader or copy.
    EXPECT_FALSE(Json::ParseOrdered(Nested(300000)).has_value());
    // The depth limit also holds when arrays sit inside an object.
    EXPECT_FALSE(Json::Parse("{\"a\":" + Nested(40000, "{}") + "}").has_value());
}

TEST(JsonParse, CountsOnlyBracketsOutsideStrings) {
    const std::string brackets(1000, '[');
    // The text holds an escaped quote, which must not end the string: the 1000 brackets before it
    // and the braces after it are all content.
    const auto value = Json::Parse("[\"" + brackets + "\\\"{{{\"]");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)[0], brackets + "\"{{{");
}

TEST(JsonParse, RefusesMoreValuesThanTheLimitWhateverTheSizeCap) {
    auto list = [](size_t values, const char* value) {
        std::string text = "[";
        // The comma goes before each value but the first, so list(3, "0") gives "[0,0,0]".
        for (size_t i = 0; i < values; ++i) text += i == 0 ? value : std::string(",") + value;
        return text + "]";
    };
    // At 64 bytes per value the size cap stays out of reach, so only the value limit can refuse
    // these texts.
    const size_t cap = 64 * Json::kMaxValues;
    // The outer array is one value.
    EXPECT_TRUE(Json::Parse(list(Json::kMaxValues - 1, "0"), cap).has_value());
    std::string why;
    EXPECT_FALSE(Json::Parse(list(Json::kMaxValues, "0"), cap, &why).has_value());
    EXPECT_EQ(why, "made of more than 1048576 values");
    // Here 524288 empty objects and the outer array make 524289 values, yet refusal is expected:
    // an empty container must weigh more than one in the count.
    EXPECT_FALSE(Json::Parse(list(Json::kMaxValues / 2, "{}"), cap).has_value());
    // Commas and brackets inside strings are text.
    EXPECT_TRUE(Json::Parse("[\"" + std::string(3 * Json::kMaxValues, ',') + "\"]", cap));
}

TEST(JsonParse, RefusesTextLongerThanTheReadersCap) {
    std::string why;
    // "[1,2]" is exactly 5 bytes and passes; the added space makes 6.
    EXPECT_TRUE(Json::Parse("[1,2]", 5).has_value());
    EXPECT_FALSE(Json::Parse("[1, 2]", 5, &why).has_value());
    EXPECT_EQ(why, "longer than 5 bytes");
    // Leading blanks count towards the cap, though the text is otherwise valid JSON.
    EXPECT_FALSE(Json::Parse(std::string(Json::kDefaultMaxBytes + 1, ' ') + "1").has_value());
    Json::Parse("[1,", 100, &why);
    EXPECT_EQ(why, "not valid JSON");
}

TEST(JsonNumbers, WholeNumbersInRangeReadAsIntegersWhateverTheirSpelling) {
    struct Case {
        const char* text;
        // nullopt means the value does not fit the type or is no whole number. "2147483648" is one
        // above INT32_MAX, so only int64_t takes it. As a double, 2^63 is exact and one above
        // INT64_MAX, while -2^63 is INT64_MIN itself.
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
    };
    const Case cases[] = {
        {"7", 7, 7},
        {"1.0", 1, 1},
        {"-3e2", -300, -300},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"2147483648", std::nullopt, int64_t{2147483648}},
        {"-2147483649.0", std::nullopt, int64_t{-2147483649}},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"9223372036854775808.0", std::nullopt, std::nullopt},
        {"-9223372036854775808.0", std::nullopt, INT64_MIN},
        {"2.5", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"\"1\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The result is dereferenced unchecked, so each text here must parse, even "1e999", which
        // no double can hold.
        const json value = *Json::Parse(c.text);
        EXPECT_EQ(Json::ToInteger<int>(value), c.asInt);
        // The copy into ordered_json lets the conversion be tested on both json types.
        EXPECT_EQ(Json::ToInteger<int64_t>(ordered_json(value)), c.asInt64);
    }
}

TEST(JsonNumbers, OnlyNumbersFiniteAsAFloatReadAsFloats) {
    EXPECT_EQ(Json::ToFloat(*Json::Parse("0.5")), 0.5f);
    EXPECT_EQ(Json::ToFloat(*Json::Parse("-3")), -3.0f);
    EXPECT_EQ(Json::ToFloat(*Json::Parse("3.4e38")), 3.4e38f);
    // 3.5e38 is a finite double but lies above FLT_MAX, about 3.4028e38, so it must not turn into
    // infinity.
    for (const char* text : {"3.5e38", "1e999", "-1e999", "\"0.5\"", "null", "[1]"}) {
        EXPECT_FALSE(Json::ToFloat(*Json::Parse(text)).has_value()) << text;
    }
}

}  // namespace
}  // namespace platform
