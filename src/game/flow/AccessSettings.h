#pragma once
#include <nlohmann/json_fwd.hpp>

// The player's ways to play: the colour-safe look (a palette for the common colour-vision
// deficiencies and a mark per piece), reduced motion and the text size. Stored as the save file's
// "accessibility" section; a save without it reads as the defaults.
struct AccessSettings {
    static constexpr int kTextScales[] = {100, 125, 150};

    bool colourSafe = false;
    bool reducedMotion = false;
    int textScale = 100;  // percent, one of kTextScales

    bool operator==(const AccessSettings&) const = default;
    // The text size after this one, round the three.
    int NextTextScale() const;
    nlohmann::ordered_json ToJson() const;
    // Members of another type, or a size that is not one of the three, keep their defaults.
    static AccessSettings FromJson(const nlohmann::json& section);
};
