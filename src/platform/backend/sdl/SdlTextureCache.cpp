/*
 * Keeps one SDL texture per engine texture, keyed by id, and uploads it again when the version
 * differs. Get marks the entry as used and calls Upload only if the stored copy is missing or out
 * of date; Sweep frees entries whose source is gone or that sat idle. The cache owns the SDL
 * textures, so the renderer must still exist when Clear runs.
 */
#include "platform/backend/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/services/Log.h"

namespace platform {

SdlTextureCache::~SdlTextureCache() {
    Clear();
}

void SdlTextureCache::Clear() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture, double now) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // The entry is made before the upload, so a failed first upload leaves one with a null
    // texture, which Sweep removes.
    Entry& entry = entries_[texture->id()];
    entry.lastUsed = now;
    if (entry.texture && entry.version == texture->version()) return entry.texture;
    // Held weakly, so the cache does not keep the picture alive and Sweep can tell when it has
    // died.
    entry.source = texture;
    if (!Upload(entry, *texture)) return nullptr;
    return entry.texture;
}

bool SdlTextureCache::Upload(Entry& entry, const Texture& texture) {
    const Image& image = texture.imageToUpload();
    if (image.Empty()) return false;
    // Four bytes a pixel: a 64 by 32 image needs 8,192, and SDL would read past the end of a
    // shorter buffer.
    if (image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) return false;
    // An SDL texture cannot be resized, so only a picture of the same size reuses the old one.
    if (entry.texture && (entry.width != image.width || entry.height != image.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!entry.texture) {
            Log::Warning("Texture \"" + texture.name() +
                         "\" cannot be uploaded: " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = image.width;
        entry.height = image.height;
    }
    SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), image.width * 4);
    // SDL holds the pixels now; a picture painted on demand paints them again if it is needed.
    texture.ReleasePixels();
    entry.version = texture.version();
    ++uploads_;
    return true;
}

void SdlTextureCache::Sweep(double now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = it->second.source.expired() || now - it->second.lastUsed > kIdleSeconds;
        if (stale || !it->second.texture) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
