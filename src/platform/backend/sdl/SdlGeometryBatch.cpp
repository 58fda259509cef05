#include "platform/backend/sdl/SdlGeometryBatch.h"

#include <cmath>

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

void SdlGeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4], bool snap) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const bool upright = corners[0].position.x == corners[1].position.x &&
                         corners[2].position.x == corners[3].position.x &&
                         corners[0].position.y == corners[3].position.y &&
                         corners[1].position.y == corners[2].position.y;
    if (snap && upright) {
        // A rectangle's blit truncates its position and its size apart, which can lose the pixel
        // between two quads; whole-pixel edges lose nothing.
        for (int i = base; i < base + 4; ++i) {
            vertices_[i].position.x = std::round(vertices_[i].position.x);
            vertices_[i].position.y = std::round(vertices_[i].position.y);
        }
    }
    // SDL's software renderer blits a quad as a rectangle (about six times faster than its
    // per-pixel path, same pixels) only when its two triangles start at the top-left corner.
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& p = corners[i].position;
        const SDL_FPoint& q = corners[first].position;
        if (p.x + p.y < q.x + q.y) first = i;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + (first + i) % 4);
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
