/*
 * Measures and draws text through SDL_ttf, with one layout cache behind both, so that sizes
 * reported to the UI come from the same line breaking as the picture. Drawing looks up the layout,
 * paints shadow, outline and text as passes over its runs, each run a cached texture on a quad,
 * and adds the caret last. Open must succeed first: until then measuring falls back to the UI's
 * estimate and drawing does nothing. The static measuring hook reaches its instance through a
 * single file-wide pointer, which that instance's destructor clears.
 */
#include "platform/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/backend/sdl/SdlGeometryBatch.h"
#include "platform/backend/sdl/SdlMeshWriter.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

SdlText* installed = nullptr;

// True when the map only moves things, without turn or scale, within a small tolerance. The offset
// is not tested, since DrawPass rounds it.
bool IsPixelAligned(const Affine2D& m) {
    constexpr float e = 1e-4f;
    return std::abs(m.b) < e && std::abs(m.c) < e && std::abs(m.a - 1) < e && std::abs(m.d - 1) < e;
}

// Pixel sizes are whole and at least 1: 14.4 becomes 14, 14.5 becomes 15 and 0.3 becomes 1.
TextStyle StyleOf(float fontSize, bool bold, bool italic, float lineSpacing) {
    return {std::max(1, static_cast<int>(std::lround(fontSize))), bold, italic, lineSpacing};
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string family)
    : renderer_(renderer), fonts_(std::move(family)), textures_(renderer, fontCache_) {}

SdlText::~SdlText() {
    if (installed == this) InstallMeasurer(nullptr);
    // Fonts must be closed before TTF_Quit, and the members' own destructors run only after this
    // body, so the caches are emptied here first.
    textures_.Clear();
    fontCache_.Clear();
    if (ttfStarted_) TTF_Quit();
}

bool SdlText::Open() {
    if (open_) return true;
    // TTF_Init counts its calls, so it is not repeated when the fonts failed to load and Open is
    // tried again; the destructor's single TTF_Quit then matches it.
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("Fonts cannot be drawn; texts are not shown: ") +
                         TTF_GetError());
            return false;
        }
        ttfStarted_ = true;
    }
    open_ = fonts_.Load();
    return open_;
}

void SdlText::InstallMeasurer(SdlText* text) {
    installed = text;
    UI::Text::SetMeasurer(text ? &SdlText::MeasureHook : nullptr);
}

Vector2 SdlText::MeasureHook(const UI::TextMetrics& metrics) {
    if (!installed || !installed->open_) return UI::Text::EstimateSize(metrics);
    return installed->Measure(metrics);
}

Vector2 SdlText::Measure(const UI::TextMetrics& metrics) {
    if (!open_) return UI::Text::EstimateSize(metrics);
    // Laid out at whole pixels of the caller's units, then scaled to the exact size.
    const TextStyle style = StyleOf(metrics.fontSize, metrics.bold, false, metrics.lineSpacing);
    // A font size of 14.4 is laid out at 14, a scale of about 1.029: a wrap width of 144 becomes
    // 140 for the layout, and a resulting width of 70 is reported as 72.
    const float scale = metrics.fontSize / float(style.pixelSize);
    const float wrap = metrics.wrapWidth > 0 ? metrics.wrapWidth / scale : 0.f;
    const TextLayout& layout = LayoutFor(metrics.text, style, wrap);
    return {layout.width * scale, layout.height * scale};
}

// Returns the cached layout or makes one, dropping the least recently used beyond the capacity.
// The reference lasts only until its entry is dropped, so do not keep it across further calls.
const TextLayout& SdlText::LayoutFor(std::string_view text, const TextStyle& style,
                                     float wrapWidth) {
    // The text comes last so that its contents cannot be mistaken for another field. Wrap widths
    // are rounded to sixteenths: 100 and 100.02 both give 1600 and share whichever layout was made
    // first.
    std::string key = std::to_string(style.pixelSize) + (style.bold ? "b" : "-") +
                      (style.italic ? "i" : "-") + std::to_string(style.lineSpacing) + '/' +
                      std::to_string(std::lround(wrapWidth * 16)) + '\n';
    key.append(text);
    if (auto it = layoutCache_.find(key); it != layoutCache_.end()) {
        layoutRecency_.splice(layoutRecency_.begin(), layoutRecency_, it->second.use);
        return it->second.layout;
    }
    layoutRecency_.push_front(key);
    // References into an unordered_map survive a rehash, and the new key sits at the front of the
    // list, so the trimming below cannot remove this entry.
    auto& entry = layoutCache_[key];
    entry.layout = layouts_.Layout(text, style, wrapWidth);
    entry.use = layoutRecency_.begin();
    while (layoutCache_.size() > kLayoutCapacity) {
        layoutCache_.erase(layoutRecency_.back());
        layoutRecency_.pop_back();
    }
    return entry.layout;
}

void SdlText::Draw(SdlGeometryBatch& batch, const TextData& text, Color color,
                   const Affine2D& boxToPixels, Vector2 boxSize, double now) {
    if (!open_) return;
    const TextStyle style = StyleOf(text.fontSize, text.bold, text.italic, text.lineSpacing);
    const TextLayout& layout = LayoutFor(text.text, style, text.wrap ? boxSize.x : 0.f);
    if (!text.text.empty() && color.a > 0) {
        // Effect colours fade with the text, as the canvas group fades it.
        if (text.hasShadow) {
            // Distances have y up while the box's rows run down, hence the sign: (1, -1) moves the
            // shadow one pixel right and one down.
            const Vector2 d{text.shadowDistance.x, -text.shadowDistance.y};
            const Color c = text.shadowColor.WithAlpha(text.shadowColor.a * color.a);
            DrawPass(batch, layout, text, c, boxToPixels, boxSize, d, now);
        }
        if (text.hasOutline) {
            const Color c = text.outlineColor.WithAlpha(text.outlineColor.a * color.a);
            // The outline is four copies of the text shifted along the diagonals, painted before
            // the text so that it lies underneath.
            for (float sx : {1.f, -1.f}) {
                for (float sy : {1.f, -1.f}) {
                    const Vector2 d{text.outlineDistance.x * sx, -text.outlineDistance.y * sy};
                    DrawPass(batch, layout, text, c, boxToPixels, boxSize, d, now);
                }
            }
        }
        DrawPass(batch, layout, text, color, boxToPixels, boxSize, {}, now);
    }
    // Kept outside the test above so that an empty field still shows its caret; the layout has one
    // line even then.
    if (text.showCaret && text.caretVisible) DrawCaret(batch, layout, text, boxToPixels, boxSize);
}

void SdlText::DrawPass(SdlGeometryBatch& batch, const TextLayout& layout, const TextData& text,
                       Color color, const Affine2D& boxToPixels, Vector2 boxSize, Vector2 offset,
                       double now) {
    const SDL_Color tint = ToSdlColor(color);
    const bool aligned = IsPixelAligned(boxToPixels);
    const float top = SdlTextLayout::BlockTop(layout, text.alignment, boxSize.y);
    // Rounded as for the layout, so the run textures match the widths that placed them. Line
    // spacing has no part in the pixel size, so any value would do here.
    const int size = StyleOf(text.fontSize, text.bold, text.italic, 1).pixelSize;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const float left = SdlTextLayout::LineLeft(line, text.alignment, boxSize.x);
        const float baseline = top + float(i) * layout.advance + layout.ascent;
        for (const TextRun& run : line.runs) {
            // What is queued is drawn before a texture made now could push it out of the cache.
            batch.Flush();
            const TextTexture t = textures_.Get(run.face, size, run.text, now);
            if (!t.texture) continue;
            // Runs of different fonts share one baseline: with top 0, a layout ascent of 20 and a
            // run ascent of 24, the run's texture starts at row -4.
            Vector3 origin =
                boxToPixels.Apply({left + run.x + offset.x, baseline - run.ascent + offset.y, 0});
            if (aligned) {
                // Glyphs stay sharp on whole pixels.
                origin = {std::round(origin.x), std::round(origin.y), 0};
            }
            // The texture's two edges as vectors in target pixels; corners built from them carry
            // rotation and scale into the quad.
            const Vector3 across = boxToPixels.ApplyVector({float(t.width), 0, 0});
            const Vector3 down = boxToPixels.ApplyVector({0, float(t.height), 0});
            const auto at = [&](float fx, float fy, float u, float v) {
                return SDL_Vertex{{origin.x + across.x * fx + down.x * fy,
                                   origin.y + across.y * fx + down.y * fy},
                                  tint,
                                  {u, v}};
            };
            const SDL_Vertex quad[4] = {at(0, 1, 0, 1), at(0, 0, 0, 0), at(1, 0, 1, 0),
                                        at(1, 1, 1, 1)};
            batch.AddQuad(t.texture, quad);
        }
    }
}

void SdlText::DrawCaret(SdlGeometryBatch& batch, const TextLayout& layout, const TextData& text,
                        const Affine2D& boxToPixels, Vector2 boxSize) {
    size_t lineIndex = 0;
    const float x = layouts_.CaretX(layout, text.caretIndex, lineIndex);
    const TextLine& line = layout.lines[lineIndex];
    const float left = SdlTextLayout::LineLeft(line, text.alignment, boxSize.x) + x;
    const float top = SdlTextLayout::BlockTop(layout, text.alignment, boxSize.y) +
                      float(lineIndex) * layout.advance;
    // The box's rows run down; the mesh writer's rectangles have y up, so flip through the map.
    Affine2D flip;
    flip.d = -1;
    SdlMeshWriter writer(batch, nullptr, boxToPixels * flip, text.caretColor);
    // Takes the line spacing out again, so the caret keeps the height of a single-spaced line: an
    // advance of 30 at spacing 1.5 gives 20. The lower bound avoids a division by zero.
    const float height = layout.advance / std::max(0.01f, text.lineSpacing);
    // Centred on the insertion point. With top 10 and height 20 the rectangle spans y -30 to -10,
    // which the flip turns into rows 10 to 30.
    writer.Simple({left - text.caretWidth * 0.5f, -(top + height), text.caretWidth, height}, {});
}

}  // namespace platform
