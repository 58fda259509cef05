#pragma once
// Engine textures uploaded to SDL on first use and again whenever their version changes. An
// upload goes once its Texture is gone or after it has not been drawn for a while. A picture
// painted on demand lets its own pixels go once uploaded, so it is held once, not twice.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlTextureCache {
  public:
    static constexpr double kIdleSeconds = 5.0;

    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null for an empty picture or when SDL refuses it. `now` is seconds on any steady clock.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture, double now);
    // Frees uploads whose Texture died or that were idle too long.
    void Sweep(double now);
    void Clear();
    size_t size() const { return entries_.size(); }
    uint64_t uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        double lastUsed = 0;
    };
    bool Upload(Entry& entry, const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t uploads_ = 0;
};

}  // namespace platform
