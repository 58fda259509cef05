#pragma once
// Text drawn in the world at its transform, among the sprites: floating score labels, numbers on
// board objects. Sizes are world units. The alignment says which point of the text block sits at
// the transform's position (MiddleCenter: its centre; UpperLeft: its top-left corner). Higher
// sortingOrder draws on top; equal orders draw in hierarchy order, as for sprites.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/TextAnchor.h"

namespace platform {

class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Height of the type, world units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 0 ? size : 0.01f; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // An outline or a drop shadow; distances in world units.
    bool hasOutline() const { return hasOutline_; }
    Color outlineColor() const { return outlineColor_; }
    Vector2 outlineDistance() const { return outlineDistance_; }
    void SetOutline(bool on, Color color = {0, 0, 0, 0.5f}, Vector2 distance = {0.03f, -0.03f});
    bool hasShadow() const { return hasShadow_; }
    Color shadowColor() const { return shadowColor_; }
    Vector2 shadowDistance() const { return shadowDistance_; }
    void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vector2 distance = {0.04f, -0.04f});

    // Width and height of the laid out text, world units, through the installed text measurer.
    Vector2 Size() const;
    // The text block in local units around the transform's origin, placed by the alignment.
    Rect localRect() const;

  private:
    std::string text_;
    float fontSize_ = 1;
    Color color_ = Color::white();
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    float lineSpacing_ = 1;
    int sortingOrder_ = 0;
    bool hasOutline_ = false;
    Color outlineColor_{0, 0, 0, 0.5f};
    Vector2 outlineDistance_{0.03f, -0.03f};
    bool hasShadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vector2 shadowDistance_{0.04f, -0.04f};
};

}  // namespace platform
