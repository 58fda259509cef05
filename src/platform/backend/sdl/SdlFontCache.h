#pragma once
// Open SDL_ttf fonts, one per face, set to the pixel size each caller asks for; the least
// recently used face is closed past a limit. A font open at every size measured (fitting a text
// tries many) held its own copy of the face's tables and glyph cache at each.
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/backend/sdl/SdlFontLibrary.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlFontCache {
  public:
    static constexpr size_t kCapacity = 8;

    SdlFontCache() = default;
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The face's font at `pixelSize`, until the next call; null when the face cannot be opened
    // (said once per file).
    TTF_Font* Get(const FontFace& face, int pixelSize);
    // The font, set to shape `utf8` (a run of one script) in its direction and script.
    TTF_Font* Shaping(const FontFace& face, int pixelSize, std::string_view utf8);
    // Width in pixels of `utf8` set in the face.
    int Width(const FontFace& face, int pixelSize, const std::string& utf8);
    void Clear();
    size_t size() const { return fonts_.size(); }

    // Names a face at a size (what a text set in it looks like depends on both).
    static std::string Key(const FontFace& face, int pixelSize);

  private:
    struct Entry {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        std::list<std::string>::iterator use;
    };
    static std::string FaceKey(const FontFace& face);

    std::unordered_map<std::string, Entry> fonts_;
    std::list<std::string> recency_;  // most recent first
    std::unordered_set<std::string> failed_;
};

}  // namespace platform
