/*
 * Keeps one SDL_ttf font per face and resizes it when a caller asks for another size. fonts_ maps
 * a face key, which leaves out the size, to its font, and recency_ holds the same keys in order of
 * use, so both must change together. Shaping() and Width() go through Get(), so measuring a text
 * also counts as a use of its face.
 */
#include "platform/backend/sdl/SdlFontCache.h"

#include <SDL_ttf.h>

#include "platform/backend/sdl/TextScripts.h"
#include "platform/services/Log.h"

namespace platform {

SdlFontCache::~SdlFontCache() {
    Clear();
}

// failed_ is kept, so a file that could not be opened stays refused after a clear.
void SdlFontCache::Clear() {
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
    fonts_.clear();
    recency_.clear();
}

std::string SdlFontCache::FaceKey(const FontFace& face) {
    return face.path + '#' + std::to_string(face.index) + (face.syntheticBold ? "b" : "") +
           (face.syntheticItalic ? "i" : "");
}

std::string SdlFontCache::Key(const FontFace& face, int pixelSize) {
    return FaceKey(face) + '@' + std::to_string(pixelSize);
}

TTF_Font* SdlFontCache::Get(const FontFace& face, int pixelSize) {
    if (!face.valid() || pixelSize <= 0) return nullptr;
    const std::string key = FaceKey(face);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // splice moves the list node without invalidating its iterator, so the entry's `use` stays
        // right.
        recency_.splice(recency_.begin(), recency_, it->second.use);
        Entry& entry = it->second;
        if (entry.pixelSize != pixelSize) {
            if (TTF_SetFontSize(entry.font, pixelSize) != 0) return nullptr;
            entry.pixelSize = pixelSize;
        }
        return entry.font;
    }
    if (failed_.contains(face.path)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        Log::Warning("Font \"" + face.path + "\" cannot be opened: " + TTF_GetError());
        failed_.insert(face.path);
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (face.syntheticBold) style |= TTF_STYLE_BOLD;
    if (face.syntheticItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    recency_.push_front(key);
    fonts_[key] = Entry{font, pixelSize, recency_.begin()};
    // The new key sits at the front, so opening a ninth face closes the one at the back, never the
    // font about to be returned.
    while (fonts_.size() > kCapacity) {
        auto last = fonts_.find(recency_.back());
        TTF_CloseFont(last->second.font);
        fonts_.erase(last);
        recency_.pop_back();
    }
    return font;
}

TTF_Font* SdlFontCache::Shaping(const FontFace& face, int pixelSize, std::string_view utf8) {
    TTF_Font* font = Get(face, pixelSize);
    TextScripts::Prepare(font, utf8);
    return font;
}

int SdlFontCache::Width(const FontFace& face, int pixelSize, const std::string& utf8) {
    TTF_Font* font = Shaping(face, pixelSize, utf8);
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace platform
