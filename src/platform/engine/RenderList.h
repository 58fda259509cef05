#pragma once
// What to draw this frame, flattened into plain data for a backend. The engine never draws: a
// backend calls BuildRenderList from its render hook and draws the items in order: the camera's
// background, then `sprites` (world space, seen through `camera`), then `ui` (screen pixels).
//
// Conventions:
// - Corners are always bottom-left, top-left, top-right, bottom-right of the untransformed
//   rectangle (after rotation they may point anywhere).
// - World sprites are in world units; `camera.worldToScreen` maps them to screen pixels.
// - UI items are in screen pixels, y up from the bottom-left corner of the screen (a backend whose
//   rows run downwards uses screenHeight - y).
// - `source` rectangles are in texture pixels with y counted from the TOP row (the row order of
//   Image), ready for a backend. A null texture means a plain quad of `color`.
// - Pointers and shared textures are valid for the frame the list was built in.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ImageType.h"
#include "platform/engine/ui/TextAnchor.h"

namespace platform {

class World;
class GameObject;

// A rectangle placed by an affine map: `toTarget` takes local coordinates to the target space
// (world units for sprites, screen pixels for UI); `corners` are `local`'s corners mapped.
struct RenderQuad {
    Affine2D toTarget;
    Rect local;
    Vector2 corners[4];
};

struct CameraView {
    bool present = false;        // false: no camera, draw no world sprites
    Vector2 position;            // view centre, world units
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 1;            // width / height
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Affine2D worldToScreen;  // world units -> screen pixels (y up)
};

struct TextData {
    std::string text;     // UTF-8
    float fontSize = 14;  // screen pixels (world text: see SpriteItem)
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at the rectangle's width, else overflow
    float lineSpacing = 1;  // multiple of the font's line height
    bool hasOutline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    Vector2 outlineDistance{1, -1};  // screen pixels
    bool hasShadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowDistance{1, -1};  // screen pixels
    // The text of a focused InputField: draw a caret before character `caretIndex` (in UTF-8
    // code points) when caretVisible (it blinks).
    bool showCaret = false;
    bool caretVisible = false;
    int caretIndex = 0;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 2;  // screen pixels
};

struct SpriteItem {
    enum class Kind { Sprite, Particle, Text };
    Kind kind = Kind::Sprite;
    std::shared_ptr<Texture> texture;  // null: plain coloured quad
    Rect source;                       // texture pixels, y from the top row
    RenderQuad quad;                   // world units
    Color color;                       // tint, straight alpha
    bool flipX = false;                // mirror the texture within the quad
    bool flipY = false;
    bool sliced = false;       // nine-slice drawing with `border`
    SpriteBorder border;       // texture pixels
    SpriteBorder borderLocal;  // the same borders in quad.local units
    int sortingOrder = 0;
    const GameObject* object = nullptr;
    // Kind::Text: `quad.local` is the text block around the anchor at local (0, 0), which a
    // backend lays the text out from with a box of no size; font size and effect distances are
    // in quad.local units, not pixels. `color` is the text colour.
    TextData text;
};

struct ImageData {
    std::shared_ptr<Texture> texture;  // null: plain coloured quad
    Rect source;                       // texture pixels, y from the top row
    ImageType type = ImageType::Simple;
    SpriteBorder border;       // texture pixels (Sliced)
    SpriteBorder borderLocal;  // the same borders in quad.local units (Sliced)
    bool fillCenter = true;    // Sliced: draw the middle cell
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;           // see ImageType.h
    bool fillClockwise = true;    // Radial360
    float fillAmount = 1;         // 0..1 (Filled)
    bool preserveAspect = false;  // already applied to quad (Simple, Filled)
};

struct UiItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    RenderQuad quad;       // screen pixels
    Color color;           // colour x inherited CanvasGroup alpha
    Rect clip;             // screen pixels: the intersection of RectMask2D ancestors
    bool clipped = false;  // false: clip is the whole screen
    int canvasSortingOrder = 0;
    const GameObject* object = nullptr;
    ImageData image;  // Kind::Image
    TextData text;    // Kind::Text (color above is the text colour)
};

struct RenderList {
    int screenWidth = 0;
    int screenHeight = 0;
    CameraView camera;
    std::vector<SpriteItem> sprites;  // back to front
    std::vector<UiItem> ui;           // back to front, drawn after every sprite
    // The last UI item that hides everything before it (an opaque picture, or a plain quad,
    // over the whole screen, unclipped and unfaded), or -1. A backend may start drawing there,
    // leaving out the camera's background, the sprites and the UI items before it.
    int cover = -1;
};

// Flattens what the world shows this frame. Only alive objects active in the hierarchy with
// enabled components are included.
RenderList BuildRenderList(World& world);
// The same, reusing `out`'s storage.
void BuildRenderList(World& world, RenderList& out);

}  // namespace platform
