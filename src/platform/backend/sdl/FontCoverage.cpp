/*
 * Asks fontconfig, for each character, to list the installed fonts whose character set holds it,
 * and reports whether the list has an entry.
 */
#include "platform/backend/sdl/FontCoverage.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::vector<bool> FontCoverage::AnyFontCovers(const std::vector<char32_t>& characters) {
    std::vector<bool> out(characters.size(), false);
    // A configuration of our own, released afterwards, so that nothing stays allocated.
    FcConfig* config = FcInitLoadConfigAndFonts();
    // Without a configuration, each character reads as not covered.
    if (!config) return out;
    for (size_t i = 0; i < characters.size(); ++i) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, static_cast<FcChar32>(characters[i]));
        // The pattern takes its own reference to the set, so both have to be destroyed below.
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        out[i] = fonts && fonts->nfont > 0;
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcCharSetDestroy(charset);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return out;
}

}  // namespace platform
