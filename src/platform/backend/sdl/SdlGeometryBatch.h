#pragma once
// Collects triangles that share a texture and a clip rectangle and hands them to
// SDL_RenderGeometry in one call.
#include <SDL.h>

#include <vector>

namespace platform {

class SdlGeometryBatch {
  public:
    explicit SdlGeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null clip: the whole target.
    void SetClip(const SDL_Rect* clip);
    // Forgets queued triangles and clears the clip, at the start of a frame.
    void ResetClip();
    // Corners in order around the quad (bottom-left, top-left, top-right, bottom-right, as the
    // quad's own axes run). `snap` moves an upright quad's edges to whole pixels, so quads that
    // share an edge meet without a gap when they are blitted as rectangles.
    void AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4], bool snap = false);
    // A convex fan: vertices[0] is the centre, the rest run around it.
    void AddFan(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

  private:
    void Use(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace platform
