/*
 * Turns the settings into compact JSON text and back, reading each member on its own so that one
 * unusable value does not cost the others.
 */
#include "game/flow/GameSetting.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/Json.h"

std::string GameSetting::ToText() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["tutorialClassic"] = tutorialClassic;
    o["fillTimer"] = platform::Json::Float(fillTimer);
    return platform::Json::Dump(o);
}

std::optional<GameSetting> GameSetting::FromText(const std::string& text) {
    const std::optional<nlohmann::ordered_json> parsed =
        platform::Json::ParseOrdered(text, kMaxTextBytes);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    GameSetting s;
    if (auto it = parsed->find("tutorialClassic"); it != parsed->end() && it->is_boolean()) {
        s.tutorialClassic = it->get<bool>();
    }
    // A missing member keeps the default, while one that ToFloat cannot read counts as 0; a stored
    // 1.7 comes back as 1.
    if (auto it = parsed->find("fillTimer"); it != parsed->end()) {
        // The bar's fill: 0 (empty) to 1 (full).
        s.fillTimer = std::clamp(platform::Json::ToFloat(*it).value_or(0.f), 0.f, 1.f);
    }
    return s;
}
