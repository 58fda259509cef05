#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The player's settings, stored as compact JSON under "game_settings".
struct GameSetting {
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    bool tutorialClassic = false;  // the classic tutorial is still to be done
    float fillTimer = 0;           // the timed mode's bar, kept across restarts

    std::string ToText() const;
    // Nothing for a text that is not a JSON object (or is beyond the JSON reader's bounds); a
    // member of another type keeps its default, a bar fill outside 0..1 is held to it.
    static std::optional<GameSetting> FromText(const std::string& text);
};
