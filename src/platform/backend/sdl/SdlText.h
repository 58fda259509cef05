#pragma once
// Text on screen through SDL_ttf: fonts from fontconfig, layouts and rendered runs cached, and
// the engine's text measurer answered with the same layout that is drawn.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/SdlFontCache.h"
#include "platform/backend/sdl/SdlFontLibrary.h"
#include "platform/backend/sdl/SdlTextLayout.h"
#include "platform/backend/sdl/SdlTextTextures.h"
#include "platform/engine/RenderList.h"
#include "platform/engine/ui/Text.h"

struct SDL_Renderer;

namespace platform {

class SdlGeometryBatch;

class SdlText {
  public:
    static constexpr size_t kLayoutCapacity = 512;

    explicit SdlText(SDL_Renderer* renderer, std::string family = SdlFontLibrary::kDefaultFamily);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // False (after a warning) when SDL_ttf or the fonts are missing; texts are then not drawn.
    bool Open();
    bool isOpen() const { return open_; }

    // In the caller's units (the font size's).
    Vector2 Measure(const UI::TextMetrics& metrics);
    // Draws a text item; `boxToPixels` maps pixels of the text's box (origin top-left, rows
    // downwards) to the render target.
    void Draw(SdlGeometryBatch& batch, const TextData& text, Color color,
              const Affine2D& boxToPixels, Vector2 boxSize, double now);
    void Sweep(double now) { textures_.Sweep(now); }

    // Routes UI::Text measuring here until the next call (nullptr restores the estimate).
    static void InstallMeasurer(SdlText* text);

    const TextLayout& LayoutFor(std::string_view text, const TextStyle& style, float wrapWidth);
    SdlFontLibrary& fonts() { return fonts_; }
    SdlTextTextures& textures() { return textures_; }

  private:
    static Vector2 MeasureHook(const UI::TextMetrics& metrics);
    void DrawPass(SdlGeometryBatch& batch, const TextLayout& layout, const TextData& text,
                  Color color, const Affine2D& boxToPixels, Vector2 boxSize, Vector2 offset,
                  double now);
    void DrawCaret(SdlGeometryBatch& batch, const TextLayout& layout, const TextData& text,
                   const Affine2D& boxToPixels, Vector2 boxSize);

    struct CachedLayout {
        TextLayout layout;
        std::list<std::string>::iterator use;
    };

    SDL_Renderer* renderer_;
    bool open_ = false;
    bool ttfStarted_ = false;
    SdlFontLibrary fonts_;
    SdlFontCache fontCache_;
    SdlTextLayout layouts_{fonts_, fontCache_};
    SdlTextTextures textures_;
    std::unordered_map<std::string, CachedLayout> layoutCache_;
    std::list<std::string> layoutRecency_;
};

}  // namespace platform
