#include "game/flow/GameSetting.h"

#include <nlohmann/json.hpp>

#include "platform/services/Json.h"

std::string GameSetting::ToText() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["tutorialClassic"] = tutorialClassic;
    o["fillTimer"] = platform::Json::Float(fillTimer);
    return platform::Json::Dump(o);
}

std::optional<GameSetting> GameSetting::FromText(const std::string& text) {
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    GameSetting s;
    if (auto it = parsed.find("tutorialClassic"); it != parsed.end() && it->is_boolean()) {
        s.tutorialClassic = it->get<bool>();
    }
    if (auto it = parsed.find("fillTimer"); it != parsed.end() && it->is_number()) {
        s.fillTimer = it->get<float>();
    }
    return s;
}
