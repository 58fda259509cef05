#pragma once
// Whether any installed font can draw a character: languages whose script no font covers are left
// out of the language switch.
#include <vector>

namespace platform {

class FontCoverage {
public:
    // For each character, whether some installed font has it (one look at the font list).
    static std::vector<bool> AnyFontCovers(const std::vector<char32_t>& characters);
};

}  // namespace platform
