/*
 * Maps a template name to a localization key by its leading family name.
 */
#include "game/menus/PieceNames.h"

#include <array>
#include <utility>

namespace PieceNames {

std::string Key(std::string_view templateName) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 9> kFamilies = {{
        {"single", "the single block"},
        {"line2", "the two-block bar"},
        {"line3", "the three-block bar"},
        {"line4", "the four-block bar"},
        {"line5", "the five-block bar"},
        {"square2", "the small square"},
        {"square3", "the big square"},
        {"corner3", "the small L"},
        {"corner5", "the big L"},
    }};
    for (const auto& [family, key] : kFamilies) {
        // Only the start has to match, so "line3_b" gives "the three-block bar". No family name
        // begins with another, so their order doesn't matter, and a shorter name simply fails to
        // match.
        if (templateName.substr(0, family.size()) == family) return key;
    }
    return "a piece";
}

}  // namespace PieceNames
