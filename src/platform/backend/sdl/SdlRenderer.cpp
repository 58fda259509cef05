/*
 * Turns one render list into SDL draw calls. Drawing a frame derives the map from the engine's
 * y-up screen to the target's pixels, clears to the background, then sends sprites and UI items
 * through a mesh writer or the text system into one shared batch, which is flushed at the end. The
 * scale factors, target height and screen map are members set at the start of Draw and read by the
 * UI helpers, so those helpers work only inside a Draw. One timestamp per frame goes to the
 * texture and text caches, which are swept at most once a second.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/SdlMeshWriter.h"
#include "platform/backend/sdl/SdlWorldText.h"
#include "platform/services/Log.h"

namespace platform {
namespace {
constexpr double kSweepSeconds = 1.0;

double Now() {
    return double(SDL_GetTicks64()) / 1000.0;
}

// A flipped sprite shows its left part on the right, so its borders trade sides with it; they must
// agree with the flipped texture coordinates, or the corners would be cut at the wrong width.
SpriteBorder Mirrored(SpriteBorder b, bool x, bool y) {
    if (x) std::swap(b.left, b.right);
    if (y) std::swap(b.bottom, b.top);
    return b;
}

// Converts borders from texture pixels to fractions: 16 pixels of a 64-pixel-wide texture become
// 0.25. Sizes below 1 count as 1, which avoids a division by zero.
SpriteBorder Fractions(SpriteBorder b, int width, int height) {
    const float w = float(std::max(1, width)), h = float(std::max(1, height));
    return {b.left / w, b.bottom / h, b.right / w, b.top / h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), batch_(renderer), textures_(renderer), text_(renderer) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::Open() {
    return text_.Open();
}

void SdlRenderer::DrawWorld(World& world) {
    BuildRenderList(world, list_);
    Draw(list_);
}

void SdlRenderer::Draw(const RenderList& list) {
    const double now = Now();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    targetHeight_ = height;
    // The list is in the engine's screen pixels; a target that is already another size (a
    // resize not yet seen by the engine) gets the frame stretched to it.
    scaleX_ = list.screenWidth > 0 ? float(width) / float(list.screenWidth) : 1.f;
    scaleY_ = list.screenHeight > 0 ? float(height) / float(list.screenHeight) : 1.f;
    // Negating y and adding the height makes rows run down: with a scale of 1 and a height of
    // 1080, screen y 0 lands at 1080 and y 1080 at 0.
    screenToPixels_ = Affine2D{scaleX_, 0, 0, -scaleY_, 0, float(height), 0};

    batch_.ResetClip();
    batch_.ResetStats();
    const Color bg = list.camera.present ? list.camera.backgroundColor : Color{0, 0, 0, 1};
    const SDL_Color clear = ToSdlColor(bg.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // What a picture over the whole screen hides is neither drawn nor uploaded.
    const size_t firstUi = list.cover >= 0 ? static_cast<size_t>(list.cover) : 0;
    // A cover of 3 skips the whole world and UI items 0 to 2. Without a camera the world is
    // skipped too, but the UI is still drawn.
    if (list.camera.present && list.cover < 0) {
        const Affine2D worldToPixels = screenToPixels_ * list.camera.worldToScreen;
        for (const SpriteItem& item : list.sprites) DrawSprite(item, worldToPixels, now);
    }
    for (size_t i = firstUi; i < list.ui.size(); ++i) DrawUi(list.ui[i], now);
    // The draw-call count is read after this flush so that the last queued geometry is included.
    batch_.Flush();
    batch_.SetClip(nullptr);
    lastDrawCalls_ = batch_.drawCalls();

    if (now - lastSweep_ >= kSweepSeconds) {
        textures_.Sweep(now);
        text_.Sweep(now);
        lastSweep_ = now;
    }
}

void SdlRenderer::DrawSprite(const SpriteItem& item, const Affine2D& worldToPixels, double now) {
    if (item.kind == SpriteItem::Kind::Text) {
        SdlWorldText::Draw(text_, batch_, item, worldToPixels, now);
        return;
    }
    SDL_Texture* texture = nullptr;
    UvRect uv;
    // An item without a texture is drawn as plain colour; one whose texture cannot be had is
    // skipped instead of showing as a solid block.
    if (item.texture) {
        texture = textures_.Get(item.texture, now);
        if (!texture) return;
        uv = UvRect::FromSource(item.source, item.texture->width(), item.texture->height());
    }
    uv = uv.Flipped(item.flipX, item.flipY);
    SdlMeshWriter writer(batch_, texture, worldToPixels * item.quad.toTarget, item.color);
    // Slicing needs the texture's size for its fractions, so an untextured item falls back to a
    // simple quad.
    if (item.sliced && item.texture) {
        writer.Sliced(item.quad.local, uv, Mirrored(item.borderLocal, item.flipX, item.flipY),
                      Fractions(Mirrored(item.border, item.flipX, item.flipY),
                                item.texture->width(), item.texture->height()),
                      true);
    } else {
        writer.Simple(item.quad.local, uv);
    }
}

// Turns the item's y-up clip into a target rectangle measured from the top: at scale 1 and height
// 1080, yMin 100 and yMax 300 give rows 780 to 980. An unclipped item resets the clip, or it would
// inherit the previous item's.
void SdlRenderer::SetClip(const UiItem& item) {
    if (!item.clipped) {
        batch_.SetClip(nullptr);
        return;
    }
    const float x0 = item.clip.xMin() * scaleX_, x1 = item.clip.xMax() * scaleX_;
    const float top = float(targetHeight_) - item.clip.yMax() * scaleY_;
    const float bottom = float(targetHeight_) - item.clip.yMin() * scaleY_;
    SDL_Rect rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(top)), 0, 0};
    // The size comes from the rounded edges, so clips that share an edge meet without gap or
    // overlap: 10.4 to 20.6 becomes 10 to 21, width 11, where rounding the width alone would give
    // 10.
    rect.w = std::max(0, static_cast<int>(std::lround(x1)) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::lround(bottom)) - rect.y);
    batch_.SetClip(&rect);
}

void SdlRenderer::DrawUi(const UiItem& item, double now) {
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) return;
    SetClip(item);
    const Affine2D toPixels = screenToPixels_ * item.quad.toTarget;
    if (item.kind == UiItem::Kind::Image) {
        DrawImage(item, toPixels, now);
    } else {
        DrawText(item, toPixels, now);
    }
}

void SdlRenderer::DrawImage(const UiItem& item, const Affine2D& toPixels, double now) {
    const ImageData& image = item.image;
    SDL_Texture* texture = nullptr;
    UvRect uv;
    if (image.texture) {
        texture = textures_.Get(image.texture, now);
        if (!texture) return;
        uv = UvRect::FromSource(image.source, image.texture->width(), image.texture->height());
    }
    SdlMeshWriter writer(batch_, texture, toPixels, item.color);
    switch (image.type) {
        case ImageType::Simple:
            writer.Simple(item.quad.local, uv);
            break;
        case ImageType::Sliced: {
            const int w = image.texture ? image.texture->width() : 1;
            const int h = image.texture ? image.texture->height() : 1;
            writer.Sliced(item.quad.local, uv, image.borderLocal, Fractions(image.border, w, h),
                          image.fillCenter);
            break;
        }
        case ImageType::Filled:
            writer.Filled(item.quad.local, uv, image.fillMethod, image.fillOrigin,
                          image.fillClockwise, image.fillAmount);
            break;
    }
}

void SdlRenderer::DrawText(const UiItem& item, const Affine2D& toPixels, double now) {
    // Text is laid out in screen pixels in a box over the rectangle, rows running down.
    const Affine2D& m = item.quad.toTarget;
    // Lengths of the rectangle's axes on screen, which rotation does not change: a 100-unit width
    // at scale 2 gives a 200-pixel box. A zero length leaves nothing to draw and would divide by
    // zero below.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 0 || sy <= 0) return;
    const Rect& local = item.quad.local;
    // Box pixel (0, 0) goes to the rectangle's top-left corner. Dividing by the scale cancels the
    // one in toTarget, so upright text on a target of the engine's size is drawn one to one, which
    // lets SdlText snap its glyphs to whole pixels.
    const Affine2D boxToLocal{1 / sx, 0, 0, -1 / sy, local.xMin(), local.yMax(), 0};
    text_.Draw(batch_, item.text, item.color, toPixels * boxToLocal,
               {local.width * sx, local.height * sy}, now);
}

// Reads what the renderer holds without flushing the batch; Draw ends with a flush, so its frame
// is complete. A target without size or a failed read gives a warning and a default Image.
Image SdlRenderer::ReadPixels() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Image image(width, height);
    if (width <= 0 || height <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             width * 4) != 0) {
        Log::Warning(std::string("The frame cannot be read back: ") + SDL_GetError());
        return Image();
    }
    // A window has no transparency, whatever the back buffer keeps in its alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    std::string error;
    const Image image = ReadPixels();
    if (!PngWriter::Write(image, path, &error)) {
        Log::Warning("Screenshot \"" + path.string() + "\" not written: " + error);
        return false;
    }
    Log::Info("Screenshot written: " + path.string());
    return true;
}

}  // namespace platform
