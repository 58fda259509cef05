/*
 * Each reader looks its key up through one shared helper, which answers null for an absent key or
 * a section that is not an object, and then tests the stored type before converting, so the JSON
 * library's type exceptions are not triggered. Integers that do not fit are clamped or read as 0.
 */
#include "common/framework/SaveSection.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace Quillon::Common::SaveSection {
namespace {

const nlohmann::json* Member(const nlohmann::json& section, std::string_view key) {
    if (!section.is_object()) return nullptr;
    auto it = section.find(key);
    return it == section.end() ? nullptr : &*it;
}

}  // namespace

int64_t Int(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* m = Member(section, key);
    if (m == nullptr || !m->is_number()) return 0;
    // A fraction is cut towards zero: 2.9 reads as 2.
    if (m->is_number_float()) {
        const double d = m->get<double>();
        // Out of range (or not a number) cannot be converted without overflow.
        return d > -9.2e18 && d < 9.2e18 ? static_cast<int64_t>(d) : 0;
    }
    if (m->is_number_unsigned()) {
        const uint64_t u = m->get<uint64_t>();
        // The largest value stands in for one too big: 2^63 reads as 2^63 - 1 instead of turning
        // negative.
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    return m->get<int64_t>();
}

int Int32(const nlohmann::json& section, std::string_view key) {
    return static_cast<int>(std::clamp<int64_t>(Int(section, key), INT32_MIN, INT32_MAX));
}

bool Bool(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* m = Member(section, key);
    return m != nullptr && m->is_boolean() && m->get<bool>();
}

double Number(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* m = Member(section, key);
    return m != nullptr && m->is_number() ? m->get<double>() : 0.0;
}

// The result refers into `section` or to the shared empty array, so it must not be used after the
// section is gone.
const nlohmann::json& Array(const nlohmann::json& section, std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* m = Member(section, key);
    return m != nullptr && m->is_array() ? *m : empty;
}

}  // namespace Quillon::Common::SaveSection
