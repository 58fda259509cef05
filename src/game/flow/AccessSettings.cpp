/*
 * Turns the access settings into their save section and back, testing each member by itself so
 * that one bad value costs only that setting.
 */
#include "game/flow/AccessSettings.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

int AccessSettings::NextTextScale() const {
    const auto* at = std::find(std::begin(kTextScales), std::end(kTextScales), textScale);
    // The last size and a value outside the list both go to the first: 100 gives 125, 150 gives
    // 100.
    if (at == std::end(kTextScales) || ++at == std::end(kTextScales)) return kTextScales[0];
    return *at;
}

nlohmann::ordered_json AccessSettings::ToJson() const {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["colour_safe"] = colourSafe;
    section["reduced_motion"] = reducedMotion;
    section["text_scale"] = textScale;
    return section;
}

AccessSettings AccessSettings::FromJson(const nlohmann::json& section) {
    AccessSettings s;
    if (!section.is_object()) return s;
    if (auto it = section.find("colour_safe"); it != section.end() && it->is_boolean())
        s.colourSafe = it->get<bool>();
    if (auto it = section.find("reduced_motion"); it != section.end() && it->is_boolean()) {
        s.reducedMotion = it->get<bool>();
    }
    // Matched as a long long before narrowing, so a huge number cannot wrap into a listed size.
    // 125.0 is not an integer in JSON and keeps the default.
    if (auto it = section.find("text_scale"); it != section.end() && it->is_number_integer()) {
        const auto value = it->get<long long>();
        if (std::find(std::begin(kTextScales), std::end(kTextScales), value) !=
            std::end(kTextScales)) {
            s.textScale = static_cast<int>(value);
        }
    }
    return s;
}
