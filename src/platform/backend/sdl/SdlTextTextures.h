#pragma once
// Rendered runs of text as white textures (tinted when drawn), keyed by font, size and text.
// The least recently drawn go first once over budget, and any left idle for a while.
#include <list>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/SdlFontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlFontCache;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class SdlTextTextures {
  public:
    static constexpr size_t kBudgetBytes = 32u << 20;
    static constexpr double kIdleSeconds = 10.0;

    SdlTextTextures(SDL_Renderer* renderer, SdlFontCache& fonts)
        : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextTextures();
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;

    // Texture null when nothing can be drawn (no font, blank text).
    TextTexture Get(const FontFace& face, int pixelSize, const std::string& text, double now);
    void Sweep(double now);
    void Clear();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        TextTexture texture;
        double lastUsed = 0;
        std::list<std::string>::iterator use;
    };
    void Erase(std::unordered_map<std::string, Entry>::iterator it);

    SDL_Renderer* renderer_;
    SdlFontCache& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> recency_;  // most recent first
    size_t bytes_ = 0;
};

}  // namespace platform
