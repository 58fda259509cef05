/*
 * Flattens a world into draw-ready items. BuildRenderList updates the root canvases, copies the
 * camera, then lets SpriteCollector walk the object tree and append the sprites, particles and
 * world text that touch the camera's view, and sorts them by sortingOrder. CollectUi then turns
 * the graphics found by the canvas walk into UI items in screen pixels, and FindCover searches the
 * finished UI list, so it has to run last. The helpers fill one shared RenderList, which may still
 * hold an earlier frame and is therefore reset piece by piece.
 */
#include "platform/engine/RenderList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace platform {
namespace {

RenderQuad MakeQuad(const Affine2D& toTarget, Rect local) {
    RenderQuad q;
    q.toTarget = toTarget;
    q.local = local;
    q.corners[0] = toTarget.Apply({local.xMin(), local.yMin(), 0}).xy();
    q.corners[1] = toTarget.Apply({local.xMin(), local.yMax(), 0}).xy();
    q.corners[2] = toTarget.Apply({local.xMax(), local.yMax(), 0}).xy();
    q.corners[3] = toTarget.Apply({local.xMax(), local.yMin(), 0}).xy();
    return q;
}

// A turned quad gets a box larger than itself, so culling with it may keep an item that is just
// out of view but does not drop a visible one.
Rect BoundingBox(const RenderQuad& q) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& p : q.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching counts, so that zero-sized boxes on an edge are kept.
bool Touches(const Rect& a, const Rect& b) {
    return a.xMax() >= b.xMin() && a.xMin() <= b.xMax() && a.yMax() >= b.yMin() &&
           a.yMin() <= b.yMax();
}

// Sprite rectangles count y from the texture's bottom; backends read rows from the top.
Rect TopDownSource(const Sprite& sprite) {
    const Rect r = sprite.rect();
    // Flips the row origin: in a texture 256 high, a rectangle at y 16 with height 32 starts at
    // row 256 - 16 - 32 = 208. With no texture the sprite's own height stands in.
    const float h = sprite.texture() ? static_cast<float>(sprite.texture()->height()) : r.height;
    return {r.x, h - r.y - r.height, r.width, r.height};
}

// Length of the mapped local y axis (c, d), so turning does not change it: a quarter turn at scale
// 2 gives (-2, 0), still 2. Horizontal scale is ignored.
float ScaleOf(const Affine2D& m) {
    return std::sqrt(m.c * m.c + m.d * m.d);
}

// Sizes are copied unscaled, unlike in FillText, because the quad's matrix still has to be applied
// to them.
void FillWorldText(const TextMesh& mesh, SpriteItem& item) {
    TextData& d = item.text;
    d.text = mesh.text();
    d.fontSize = mesh.fontSize();
    d.bold = mesh.bold();
    d.alignment = mesh.alignment();
    d.wrap = false;
    d.lineSpacing = mesh.lineSpacing();
    d.hasOutline = mesh.hasOutline();
    d.outlineColor = mesh.outlineColor();
    d.outlineDistance = mesh.outlineDistance();
    d.hasShadow = mesh.hasShadow();
    d.shadowColor = mesh.shadowColor();
    d.shadowDistance = mesh.shadowDistance();
}

struct SpriteCollector {
    RenderList& out;
    Rect view;

    void Visit(const Transform& t) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        for (const auto& owned : go.components()) {
            Component* c = owned.get();
            if (!c->IsAlive() || !c->enabled()) continue;
            if (auto* sr = ComponentCast<SpriteRenderer>(c))
                AddSprite(*sr);
            else if (auto* ps = ComponentCast<ParticleSystem>(c))
                AddParticles(*ps);
            else if (auto* tm = ComponentCast<TextMesh>(c))
                AddText(*tm);
        }
        // Children come after their parent's own components, so at equal sortingOrder they are
        // drawn over it.
        for (const Transform* child : t.children()) Visit(*child);
    }

    void AddSprite(const SpriteRenderer& sr) {
        const Sprite* sprite = sr.sprite().get();
        if (!sprite) return;
        SpriteItem item;
        item.kind = SpriteItem::Kind::Sprite;
        item.texture = sprite->texture();
        item.source = TopDownSource(*sprite);
        item.quad = MakeQuad(sr.transform().localToWorld(), sr.localRect());
        if (!Touches(BoundingBox(item.quad), view)) return;
        item.color = sr.color();
        item.flipX = sr.flipX();
        item.flipY = sr.flipY();
        item.sliced = sr.drawMode() == SpriteDrawMode::Sliced && !sprite->border().IsZero();
        item.border = sprite->border();
        // Converts pixels to local units: at 100 pixels per unit a 16 pixel border is 0.16. The
        // fallback keeps a zero or negative value from reaching the division.
        const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.f;
        item.borderLocal = {item.border.left / ppu, item.border.bottom / ppu,
                            item.border.right / ppu, item.border.top / ppu};
        item.sortingOrder = sr.sortingOrder();
        item.object = &sr.gameObject();
        out.sprites.push_back(std::move(item));
    }

    void AddText(const TextMesh& mesh) {
        if (mesh.text().empty() || mesh.color().a <= 0) return;
        SpriteItem item;
        item.kind = SpriteItem::Kind::Text;
        item.quad = MakeQuad(mesh.transform().localToWorld(), mesh.localRect());
        if (!Touches(BoundingBox(item.quad), view)) return;
        item.color = mesh.color();
        FillWorldText(mesh, item);
        item.sortingOrder = mesh.sortingOrder();
        item.object = &mesh.gameObject();
        out.sprites.push_back(std::move(item));
    }

    // Each particle becomes an item with a matrix built from its own position and rotation; the
    // system's transform is not applied here. Without a sprite the particles are plain coloured
    // quads.
    void AddParticles(const ParticleSystem& ps) {
        const Sprite* sprite = ps.sprite.get();
        for (const Particle& p : ps.particles()) {
            SpriteItem item;
            item.kind = SpriteItem::Kind::Particle;
            if (sprite) {
                item.texture = sprite->texture();
                item.source = TopDownSource(*sprite);
            }
            const float rad = p.rotation * Mathf::Deg2Rad;
            Affine2D m;
            m.a = std::cos(rad);
            m.b = std::sin(rad);
            m.c = -m.b;
            m.d = m.a;
            m.tx = p.position.x;
            m.ty = p.position.y;
            m.tz = p.position.z;
            const float half = p.size / 2;
            item.quad = MakeQuad(m, {-half, -half, p.size, p.size});
            if (!Touches(BoundingBox(item.quad), view)) continue;
            item.color = p.color;
            item.sortingOrder = ps.sortingOrder;
            item.object = &ps.gameObject();
            out.sprites.push_back(std::move(item));
        }
    }
};

void FillCamera(const Camera* cam, CameraView& view) {
    // Starts from defaults, since a reused list could otherwise keep the view of a camera that is
    // gone.
    view = CameraView{};
    if (!cam) return;
    view.present = true;
    view.position = cam->transform().position().xy();
    view.orthographicSize = cam->orthographicSize();
    view.aspect = cam->aspect();
    view.backgroundColor = cam->backgroundColor();
    view.worldToScreen = cam->worldToScreenMatrix();
}

void FillImage(const UI::Image& image, UiItem& item) {
    item.kind = UiItem::Kind::Image;
    item.quad = MakeQuad(image.transform().localToWorld(), image.drawRect());
    ImageData& d = item.image;
    if (const Sprite* sprite = image.sprite().get()) {
        d.texture = sprite->texture();
        d.source = TopDownSource(*sprite);
        d.border = sprite->border();
    }
    d.type = image.type();
    if (d.type == ImageType::Sliced) {
        if (d.border.IsZero())
            d.type = ImageType::Simple;  // nothing to slice
        else
            d.borderLocal = image.localBorder();
    }
    d.fillCenter = image.fillCenter();
    d.fillMethod = image.fillMethod();
    d.fillOrigin = image.fillOrigin();
    d.fillClockwise = image.fillClockwise();
    d.fillAmount = image.fillAmount();
    d.preserveAspect = image.preserveAspect();
}

void FillText(const UI::Text& text, UiItem& item) {
    item.kind = UiItem::Kind::Text;
    const Affine2D& m = text.transform().localToWorld();
    item.quad = MakeQuad(m, text.transform().rect());
    const float scale = ScaleOf(m);
    TextData& d = item.text;
    const UI::Text::Fitted& fitted = text.fitted();
    d.text = fitted.text;
    // Font size is given in screen pixels, so the transform's scale goes in here: a fitted size of
    // 20 at scale 1.5 gives 30. Outline, shadow and caret sizes below need the same factor.
    d.fontSize = fitted.fontSize * scale;
    d.bold = text.bold();
    d.italic = text.italic();
    d.alignment = text.alignment();
    // Text fitted to one line must not be wrapped again by the backend, even if the component asks
    // for wrapping.
    d.wrap = text.horizontalOverflow() == UI::HorizontalWrapMode::Wrap && !fitted.oneLine;
    d.lineSpacing = text.lineSpacing();
    d.hasOutline = text.hasOutline();
    d.outlineColor = text.outlineColor();
    d.outlineDistance = text.outlineDistance() * scale;
    d.hasShadow = text.hasShadow();
    d.shadowColor = text.shadowColor();
    d.shadowDistance = text.shadowDistance() * scale;
    const UI::Text::Caret& caret = text.caret();
    d.showCaret = caret.show;
    d.caretVisible = caret.visible;
    d.caretIndex = caret.index;
    d.caretColor = caret.color;
    d.caretWidth = caret.width * scale;
}

void CollectUi(World& world, RenderList& out) {
    std::vector<UI::WalkedGraphic> graphics;
    UI::WalkCanvases(world, UI::WalkPurpose::Drawing, graphics);
    const Rect screen{0, 0, static_cast<float>(out.screenWidth),
                      static_cast<float>(out.screenHeight)};
    for (const UI::WalkedGraphic& w : graphics) {
        Color color = w.graphic->drawColor();
        // Fading multiplies: 0.8 under 0.5 gives 0.4, and the graphic is left out once the product
        // reaches zero.
        color.a *= w.alpha;
        if (color.a <= 0) continue;
        UiItem item;
        if (const auto* image = ComponentCast<UI::Image>(w.graphic)) {
            FillImage(*image, item);
        } else if (const auto* text = ComponentCast<UI::Text>(w.graphic)) {
            // An empty text is kept while it has a caret to show, or a focused empty field would
            // lose its caret.
            if (text->text().empty() && !text->caret().show) continue;
            FillText(*text, item);
        } else {
            continue;  // a graphic kind the backends do not know
        }
        item.color = color;
        item.clipped = w.clipped;
        item.clip = w.clipped ? w.clip : screen;
        if (!Touches(BoundingBox(item.quad), item.clip)) continue;
        // Touches accepts shared edges, so a clip of zero width or height can pass it; such an
        // item has no visible area and is dropped here.
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        item.canvasSortingOrder = w.sortingOrder;
        item.object = &w.graphic->gameObject();
        out.ui.push_back(std::move(item));
    }
}

// Errs towards false: a missed cover only costs extra drawing, while a wrong true would make a
// backend skip things that should be seen.
bool Covers(const UiItem& item, const Rect& screen) {
    if (item.kind != UiItem::Kind::Image || item.image.type != ImageType::Simple) return false;
    if (item.color.a < 1.f) return false;
    if (item.clipped && !(item.clip.xMin() <= screen.xMin() && item.clip.yMin() <= screen.yMin() &&
                          item.clip.xMax() >= screen.xMax() && item.clip.yMax() >= screen.yMax())) {
        return false;
    }
    // Upright: bottom-left, top-left, top-right, bottom-right in line two by two.
    const Vector2* c = item.quad.corners;
    // Compared exactly, so a slight tilt is refused, and so is a quarter turn, which swaps the
    // edges. A mirrored quad passes, which is why the test below takes min and max instead of
    // fixed corners.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
    if (std::min(c[0].x, c[2].x) > screen.xMin() || std::max(c[0].x, c[2].x) < screen.xMax() ||
        std::min(c[0].y, c[1].y) > screen.yMin() || std::max(c[0].y, c[1].y) < screen.yMax()) {
        return false;
    }
    return !item.image.texture || item.image.texture->opaque();
}

void FindCover(RenderList& out) {
    const Rect screen{0, 0, static_cast<float>(out.screenWidth),
                      static_cast<float>(out.screenHeight)};
    out.cover = -1;
    // Runs from the topmost item down, so the first hit hides the most. Decrementing inside the
    // test suits the unsigned index: three items give 2, 1, 0, and an empty list ends at once.
    for (size_t i = out.ui.size(); i-- > 0;) {
        if (Covers(out.ui[i], screen)) {
            out.cover = static_cast<int>(i);
            return;
        }
    }
}

}  // namespace

void BuildRenderList(World& world, RenderList& out) {
    // Camera::main() below takes no world argument, so the switch comes first; it is not undone
    // afterwards.
    if (World::Current() != &world) world.MakeCurrent();
    out.sprites.clear();
    out.ui.clear();
    out.screenWidth = world.screen().width;
    out.screenHeight = world.screen().height;
    UI::Canvas::UpdateRootCanvases(world);
    const Camera* cam = Camera::main();
    FillCamera(cam, out.camera);
    // Without a camera the sprite list stays empty, but the UI is still collected.
    if (cam) {
        SpriteCollector collector{out, cam->worldRect()};
        for (const GameObject* root : world.roots()) collector.Visit(root->transform());
        // Stability matters: items with equal sortingOrder keep the walk's order, so A, B, C with
        // orders 1, 0, 1 end up as B, A, C.
        std::stable_sort(out.sprites.begin(), out.sprites.end(),
                         [](const SpriteItem& a, const SpriteItem& b) {
                             return a.sortingOrder < b.sortingOrder;
                         });
    }
    CollectUi(world, out);
    FindCover(out);
}

RenderList BuildRenderList(World& world) {
    RenderList list;
    BuildRenderList(world, list);
    return list;
}

}  // namespace platform
