#pragma once
// Draws a frame from the engine's render list with SDL_RenderGeometry: the camera's background,
// world sprites and particles through the camera, then the UI in screen pixels with its clip
// rectangles. Does not present; what is drawn can be read back until the present.
#include <filesystem>
#include <memory>

#include "platform/backend/sdl/SdlGeometryBatch.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/engine/Image.h"
#include "platform/engine/RenderList.h"

struct SDL_Renderer;

namespace platform {

class World;

class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts the text system; drawing works without it (texts are then skipped).
    bool Open();

    void Draw(const RenderList& list);
    // Builds the world's render list (reusing storage) and draws it.
    void DrawWorld(World& world);

    // The render target's pixels as drawn so far this frame (rows from the top).
    Image ReadPixels() const;
    // A PNG of what ReadPixels returns; logs and returns false on failure.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    SdlText& text() { return text_; }
    SdlTextureCache& textures() { return textures_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    void DrawSprite(const SpriteItem& item, const Affine2D& worldToPixels, double now);
    void DrawUi(const UiItem& item, double now);
    void DrawImage(const UiItem& item, const Affine2D& toPixels, double now);
    void DrawText(const UiItem& item, const Affine2D& toPixels, double now);
    void SetClip(const UiItem& item);

    SDL_Renderer* renderer_;
    SdlGeometryBatch batch_;
    SdlTextureCache textures_;
    SdlText text_;
    RenderList list_;
    Affine2D screenToPixels_;  // screen pixels (y up) to target pixels (rows down)
    float scaleX_ = 1, scaleY_ = 1;
    int targetHeight_ = 0;
    double lastSweep_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace platform
