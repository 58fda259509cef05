/*
 * Asks fontconfig for a sorted list of fonts per style and picks a face from it for each
 * character. Load() opens the configuration and fills the regular style; the other styles are
 * filled by StyleFor() when first asked for. Primary() gives the head of a style's list, and
 * FaceFor() walks down the list for characters the head lacks, remembering the answer.
 */
#include "platform/backend/sdl/SdlFontLibrary.h"

#include <fontconfig/fontconfig.h>

#include "platform/services/Log.h"

namespace platform {

SdlFontLibrary::SdlFontLibrary(std::string family) : family_(std::move(family)) {}

SdlFontLibrary::~SdlFontLibrary() {
    for (FcFontSet* set : sets_) FcFontSetDestroy(set);
    if (config_) FcConfigDestroy(config_);
}

bool SdlFontLibrary::Load() {
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    if (!config_) {
        Log::Warning("Fonts cannot be listed; texts are not drawn");
        return false;
    }
    if (!Primary(false, false).valid()) {
        Log::Warning("No font is installed; texts are not drawn");
        return false;
    }
    return true;
}

// Bold adds 1 and italic adds 2, so bold italic is slot 3. Before Load() there is no configuration
// and the style stays unloaded, so a later call can still fill it.
SdlFontLibrary::Style& SdlFontLibrary::StyleFor(bool bold, bool italic) {
    Style& style = styles_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (!style.loaded && config_) LoadStyle(style, bold, italic);
    return style;
}

void SdlFontLibrary::LoadStyle(Style& style, bool bold, bool italic) {
    // Set before the work, so a sort that fails is not repeated for every character; the style
    // then stays without candidates.
    style.loaded = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before the sort: they apply the user's configuration rules
    // and fill in the properties left open.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimmed: a font that adds no characters to those before it is never a fallback.
    FcFontSet* set = FcFontSort(config_, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!set) return;
    // The set must outlive the candidates, whose charset pointers lead into its patterns; the
    // destructor frees it.
    sets_.push_back(set);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse, color = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) {
            continue;
        }
        // Colour (emoji) fonts are bitmaps at fixed sizes; they do not scale to a text's size.
        if (FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color) continue;
        Candidate candidate;
        candidate.face.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.face.index);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        // The nearest match may lack the style asked for, so the flags tell the font cache to
        // imitate it: a regular-weight file in a bold list gets syntheticBold.
        candidate.face.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        candidate.face.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
        FcPatternGetCharSet(font, FC_CHARSET, 0, &candidate.charset);
        style.candidates.push_back(std::move(candidate));
    }
}

// The reference stays valid as long as the library, because a style's list does not change once it
// is loaded.
const FontFace& SdlFontLibrary::Primary(bool bold, bool italic) {
    Style& style = StyleFor(bold, italic);
    return style.candidates.empty() ? none_ : style.candidates.front().face;
}

const FontFace& SdlFontLibrary::FaceFor(char32_t c, bool bold, bool italic) {
    Style& style = StyleFor(bold, italic);
    if (style.candidates.empty()) return none_;
    const Candidate& primary = style.candidates.front();
    if (c < 0x20 || !primary.charset || FcCharSetHasChar(primary.charset, c)) return primary.face;
    // The entry starts at 0, the primary face, and keeps that value when no candidate has the
    // character, so a failed search is remembered too.
    auto [it, added] = style.chosen.try_emplace(c, 0);
    if (added) {
        for (size_t i = 1; i < style.candidates.size(); ++i) {
            const Candidate& other = style.candidates[i];
            if (other.charset && FcCharSetHasChar(other.charset, c)) {
                it->second = static_cast<int>(i);
                break;
            }
        }
    }
    return style.candidates[static_cast<size_t>(it->second)].face;
}

}  // namespace platform
