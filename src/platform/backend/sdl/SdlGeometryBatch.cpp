#include "platform/backend/sdl/SdlGeometryBatch.h"

namespace platform {

void SdlGeometryBatch::SetClip(const SDL_Rect* clip) {
    const bool same = clip ? clipped_ && SDL_RectEquals(clip, &clip_) : !clipped_;
    if (same) return;
    Flush();
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    SDL_RenderSetClipRect(renderer_, clip);
}

void SdlGeometryBatch::ResetClip() {
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGeometryBatch::Use(SDL_Texture* texture) {
    if (texture != texture_) Flush();
    texture_ = texture;
}

void SdlGeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlGeometryBatch::AddFan(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count < 3) return;
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void SdlGeometryBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
