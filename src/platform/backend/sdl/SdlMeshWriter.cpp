/*
 * Turns a rectangle of a picture into quads or a fan of triangles and queues them in the geometry
 * batch. Simple() draws one stretched rectangle, and Sliced() and Filled() break their shapes down
 * into calls to it, except for a partial radial fill, which Radial() sends as a fan. Positions
 * stay in local units with y upwards until Vertex() applies the transform. Texture coordinates run
 * the other way: v0 belongs to the top edge and v1 to the bottom, which is why v is swapped or
 * subtracted throughout.
 */
#include "platform/backend/sdl/SdlMeshWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/sdl/SdlGeometryBatch.h"

namespace platform {
namespace {

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives 127.5 and
// rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The point where a ray from the square's centre at `radians` leaves the unit square.
Vector2 SquareEdge(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Dividing by the larger part stretches the direction until it touches a side: at 45 degrees
    // both parts are equal and the result is the corner (1, 1). The larger part is at least about
    // 0.7, so it is never zero.
    const float m = std::max(std::abs(c), std::abs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

float StartAngle(int origin) {
    switch (origin) {
        case Origin360::Right:
            return 0.f;
        case Origin360::Top:
            return 90.f;
        case Origin360::Left:
            return 180.f;
        default:
            return 270.f;  // Origin360::Bottom
    }
}

}  // namespace

SDL_Color ToSdlColor(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Texels to fractions of the texture: x from 64 to 128 in a texture 256 wide gives u from 0.25 to
// 0.5.
UvRect UvRect::FromSource(Rect source, int textureWidth, int textureHeight) {
    const float w = float(std::max(1, textureWidth)), h = float(std::max(1, textureHeight));
    return {source.x / w, source.y / h, source.xMax() / w, source.yMax() / h};
}

UvRect UvRect::Flipped(bool x, bool y) const {
    UvRect r = *this;
    if (x) std::swap(r.u0, r.u1);
    if (y) std::swap(r.v0, r.v1);
    return r;
}

SdlMeshWriter::SdlMeshWriter(SdlGeometryBatch& batch, SDL_Texture* texture,
                             const Affine2D& toPixels, Color color)
    : batch_(batch), texture_(texture), toPixels_(toPixels), color_(ToSdlColor(color)) {}

SDL_Vertex SdlMeshWriter::Vertex(float x, float y, float u, float v) const {
    const Vector3 p = toPixels_.Apply({x, y, 0});
    return {{p.x, p.y}, color_, {u, v}};
}

void SdlMeshWriter::Simple(Rect local, UvRect uv, bool snap) {
    if (local.width == 0 || local.height == 0 || color_.a == 0) return;
    // SDL's software rasteriser overflows its fixed-point sums on triangles a few hundred pixels
    // across (it smears texels over the lower half of a full-screen picture), so big turned quads
    // are cut into tiles that stay well below that size. Upright ones are blitted as rectangles
    // and need no cutting.
    constexpr float kMaxTilePixels = 384;
    // Three transformed corners are enough, as an affine transform keeps the rectangle a
    // parallelogram; b - a and c - a are its edges in pixels.
    const Vector3 a = toPixels_.Apply({local.xMin(), local.yMin(), 0});
    const Vector3 b = toPixels_.Apply({local.xMax(), local.yMin(), 0});
    const Vector3 c = toPixels_.Apply({local.xMin(), local.yMax(), 0});
    const bool upright = a.y == b.y && a.x == c.x;
    const auto tiles = [&](Vector3 edge) {
        if (upright) return 1;
        // An edge of 1000 pixels gives 3 tiles of about 333 each.
        return std::max(1, static_cast<int>(std::ceil(edge.Magnitude() / kMaxTilePixels)));
    };
    const int cols = tiles(b - a);
    const int rows = tiles(c - a);
    for (int r = 0; r < rows; ++r) {
        // Edges are computed from the index, not summed up, so a tile's top and the next one's
        // bottom come out as the same number and leave no seam.
        const float y0 = local.yMin() + local.height * r / rows,
                    y1 = local.yMin() + local.height * (r + 1) / rows;
        const float v0 = uv.v1 + (uv.v0 - uv.v1) * r / rows,
                    v1 = uv.v1 + (uv.v0 - uv.v1) * (r + 1) / rows;
        for (int k = 0; k < cols; ++k) {
            const float x0 = local.xMin() + local.width * k / cols,
                        x1 = local.xMin() + local.width * (k + 1) / cols;
            const float u0 = uv.u0 + (uv.u1 - uv.u0) * k / cols,
                        u1 = uv.u0 + (uv.u1 - uv.u0) * (k + 1) / cols;
            const SDL_Vertex quad[4] = {Vertex(x0, y0, u0, v0), Vertex(x0, y1, u0, v1),
                                        Vertex(x1, y1, u1, v1), Vertex(x1, y0, u1, v0)};
            batch_.AddQuad(texture_, quad, snap);
        }
    }
}

// Corners keep their border size, the sides stretch along one axis and the centre along both.
void SdlMeshWriter::Sliced(Rect local, UvRect uv, SpriteBorder border, SpriteBorder uvBorder,
                           bool fillCenter) {
    // Columns left to right and rows bottom to top, in local units and texture coordinates.
    const float xs[4] = {local.xMin(), local.xMin() + border.left, local.xMax() - border.right,
                         local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + border.bottom, local.yMax() - border.top,
                         local.yMax()};
    // The signs make borders run inwards on a flipped picture too: with u0 = 1 and u1 = 0, a left
    // border of 0.1 ends at 0.9.
    const float du = uv.u1 >= uv.u0 ? 1.f : -1.f, dv = uv.v1 >= uv.v0 ? 1.f : -1.f;
    const float us[4] = {uv.u0, uv.u0 + du * uvBorder.left, uv.u1 - du * uvBorder.right, uv.u1};
    const float vs[4] = {uv.v1, uv.v1 - dv * uvBorder.bottom, uv.v0 + dv * uvBorder.top, uv.v0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Borders wider than the rectangle leave a negative middle: a width of 100 with
            // borders of 60 and 60 gives -20, and that column is skipped.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Simple(cell, {us[col], vs[row + 1], us[col + 1], vs[row]}, true);
        }
    }
}

void SdlMeshWriter::Filled(Rect local, UvRect uv, FillMethod method, int origin, bool clockwise,
                           float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // The rectangle and its texture range shrink by the same share, so the picture is
            // uncovered, not squeezed. Filling 0.25 of a width of 200 from the right draws the
            // last 50 units with the last quarter of the u range.
            const float w = local.width * amount, du = (uv.u1 - uv.u0) * amount;
            if (origin == OriginHorizontal::Right) {
                Simple({local.xMax() - w, local.y, w, local.height},
                       {uv.u1 - du, uv.v0, uv.u1, uv.v1});
            } else {
                Simple({local.x, local.y, w, local.height}, {uv.u0, uv.v0, uv.u0 + du, uv.v1});
            }
            return;
        }
        case FillMethod::Vertical: {
            const float h = local.height * amount, dv = (uv.v1 - uv.v0) * amount;
            if (origin == OriginVertical::Top) {
                Simple({local.x, local.yMax() - h, local.width, h},
                       {uv.u0, uv.v0, uv.u1, uv.v0 + dv});
            } else {
                Simple({local.x, local.y, local.width, h}, {uv.u0, uv.v1 - dv, uv.u1, uv.v1});
            }
            return;
        }
        case FillMethod::Radial360:
            if (amount >= 1) {
                Simple(local, uv);
            } else {
                Radial(local, uv, origin, clockwise, amount);
            }
            return;
    }
}

void SdlMeshWriter::Radial(Rect local, UvRect uv, int origin, bool clockwise, float amount) {
    // Angles anticlockwise from +x with y up; a clockwise sweep runs towards smaller angles.
    const float start = StartAngle(origin);
    const float sweep = 360.f * amount * (clockwise ? -1.f : 1.f);
    const float direction = clockwise ? -1.f : 1.f;
    std::vector<float> along;  // degrees from the start, in the sweep's direction
    // The square's corners the sweep passes, so the fan follows its edges.
    for (int k = 0; k < 4; ++k) {
        const float corner = 45.f + 90.f * float(k);
        // Adding 720 keeps the value positive for fmod. From the top (90) clockwise, the corner at
        // 45 lies 45 degrees along and the one at 315 lies 135 along, so a half fill passes both.
        const float d = std::fmod((corner - start) * direction + 720.f, 360.f);
        // Strict bounds keep a corner from repeating the start or end point.
        if (d > 0 && d < std::abs(sweep)) along.push_back(d);
    }
    // Corners were visited anticlockwise from 45 degrees, but the fan's rim has to follow the
    // sweep.
    std::sort(along.begin(), along.end());
    std::vector<float> angles{start};
    for (float d : along) angles.push_back(start + direction * d);
    angles.push_back(start + sweep);

    auto at = [&](Vector2 n) {
        return Vertex(local.x + n.x * local.width, local.y + n.y * local.height,
                      uv.u0 + n.x * (uv.u1 - uv.u0), uv.v1 - n.y * (uv.v1 - uv.v0));
    };
    // The centre goes first, as AddFan() joins every triangle to vertex 0.
    std::vector<SDL_Vertex> fan{at({0.5f, 0.5f})};
    for (float degrees : angles) fan.push_back(at(SquareEdge(degrees * Mathf::Deg2Rad)));
    batch_.AddFan(texture_, fan.data(), static_cast<int>(fan.size()));
}

}  // namespace platform
