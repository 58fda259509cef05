/*
 * Measures a world text and places its block around the transform's origin. Size asks the
 * installed measurer for the extent at a fixed large type size and scales it down, and localRect
 * shifts that extent by the alignment. Outline and shadow are stored here but do not enlarge the
 * rectangle.
 */
#include "platform/engine/TextMesh.h"

#include "platform/engine/ui/Text.h"

namespace platform {
namespace {
// Measurers lay text out at whole units of their input, so world sizes (a fraction of a unit)
// are measured at this size and scaled down.
constexpr float kMeasureSize = 100;
}  // namespace

void TextMesh::SetOutline(bool on, Color color, Vector2 distance) {
    hasOutline_ = on;
    outlineColor_ = color;
    outlineDistance_ = distance;
}

void TextMesh::SetShadow(bool on, Color color, Vector2 distance) {
    hasShadow_ = on;
    shadowColor_ = color;
    shadowDistance_ = distance;
}

Vector2 TextMesh::Size() const {
    // Empty text has no extent and never reaches the measurer.
    if (text_.empty()) return {0, 0};
    UI::TextMetrics metrics;
    metrics.text = text_;
    metrics.fontSize = kMeasureSize;
    metrics.bold = bold_;
    metrics.lineSpacing = lineSpacing_;
    // A font size of 0.5 with a measured width of 240 gives 240 * 0.5 / 100 = 1.2 world units.
    return UI::Text::measurer()(metrics) * (fontSize_ / kMeasureSize);
}

Rect TextMesh::localRect() const {
    const Vector2 size = Size();
    float x = 0, y = 0;
    switch (alignment_) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            x = -size.x * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = -size.x;
            break;
        default:
            break;
    }
    // With y upwards, an upper anchor puts the block below the origin: a 4 by 1 block at
    // UpperRight becomes x -4, y -1. Left and lower anchors keep 0.
    switch (alignment_) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            y = -size.y;
            break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            y = -size.y * 0.5f;
            break;
        default:
            break;
    }
    return {x, y, size.x, size.y};
}

}  // namespace platform
