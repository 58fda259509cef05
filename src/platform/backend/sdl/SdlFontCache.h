#pragma once
// Open SDL_ttf fonts by face and pixel size, the least recently used closed past a limit.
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
    static constexpr size_t kCapacity = 48;

    SdlFontCache() = default;
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // Null when the face cannot be opened (said once per file).
    TTF_Font* Get(const FontFace& face, int pixelSize);
    // The font, set to shape `utf8` (a run of one script) in its direction and script.
    TTF_Font* Shaping(const FontFace& face, int pixelSize, std::string_view utf8);
    // Width in pixels of `utf8` set in the face.
    int Width(const FontFace& face, int pixelSize, const std::string& utf8);
    void Clear();
    size_t size() const { return fonts_.size(); }

    static std::string Key(const FontFace& face, int pixelSize);

  private:
    struct Entry {
        TTF_Font* font = nullptr;
        std::list<std::string>::iterator use;
    };
    std::unordered_map<std::string, Entry> fonts_;
    std::list<std::string> recency_;  // most recent first
    std::unordered_set<std::string> failed_;
};

}  // namespace platform
