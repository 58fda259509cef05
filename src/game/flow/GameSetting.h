#pragma once
#include <optional>
#include <string>

// The player's settings, stored as compact JSON under "game_settings".
struct GameSetting {
    bool tutorialClassic = false;  // the classic tutorial is still to be done
    float fillTimer = 0;           // the timed mode's bar, kept across restarts

    std::string ToText() const;
    static std::optional<GameSetting> FromText(const std::string& text);
};
