/*
 * Renders a run of text into a white SDL texture once and hands the same texture back while it
 * stays cached. A hit moves the entry to the front of the recency list; a miss renders and uploads
 * it, then evicts from the back while over budget. The map, the list and the byte total describe
 * the same entries, so they have to change together.
 */
#include "platform/backend/sdl/SdlTextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backend/sdl/SdlFontCache.h"

namespace platform {

SdlTextTextures::~SdlTextTextures() {
    Clear();
}

void SdlTextTextures::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    entries_.clear();
    recency_.clear();
    bytes_ = 0;
}

void SdlTextTextures::Erase(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
    bytes_ -= size_t(it->second.texture.width) * size_t(it->second.texture.height) * 4;
    // The list node goes first, because the iterator to it is stored in the map entry.
    recency_.erase(it->second.use);
    entries_.erase(it);
}

TextTexture SdlTextTextures::Get(const FontFace& face, int pixelSize, const std::string& text,
                                 double now) {
    if (text.empty()) return {};
    std::string key = SdlFontCache::Key(face, pixelSize);
    key += '\n';
    key += text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = now;
        // Splicing moves the node without copying it, so the iterator kept in the entry stays
        // valid.
        recency_.splice(recency_.begin(), recency_, it->second.use);
        return it->second.texture;
    }
    TTF_Font* font = fonts_.Shaping(face, pixelSize, text);
    if (!font) return {};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    TextTexture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    recency_.push_front(key);
    entries_[key] = Entry{made, now, recency_.begin()};
    // Four bytes a pixel, the same sum Erase takes off again: a 200 by 30 run counts 24,000.
    bytes_ += size_t(made.width) * size_t(made.height) * 4;
    // Never the one just made: it is drawn this frame.
    while (bytes_ > kBudgetBytes && entries_.size() > 1) Erase(entries_.find(recency_.back()));
    return made;
}

void SdlTextTextures::Sweep(double now) {
    while (!recency_.empty()) {
        auto it = entries_.find(recency_.back());
        // The list runs in order of last use, so with a clock that never goes back the first fresh
        // entry ends the walk.
        if (now - it->second.lastUsed <= kIdleSeconds) break;
        Erase(it);
    }
}

}  // namespace platform
