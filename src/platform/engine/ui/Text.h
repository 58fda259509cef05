#pragma once
// A string drawn in its rectangle. Fonts live in the backend, so measuring goes through a pluggable
// measurer; the default one estimates 0.55 x fontSize per character.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextAnchor.h"

namespace platform::UI {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

struct TextMetrics {
    std::string_view text;
    float fontSize = 14;  // in the caller's units; the result is in the same units
    bool bold = false;
    float lineSpacing = 1;  // multiple of the line height
    float wrapWidth = 0;    // 0: no wrapping
};
// Returns the width and height of the laid out text.
using TextMeasurer = Vector2 (*)(const TextMetrics& metrics);

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    bool bold() const {
        return fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    }
    bool italic() const {
        return fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // Shrinks (or grows) the font between min and max sizes to fit the rectangle. A size at which a
    // word would have to break between its letters does not fit.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    int resizeTextMinSize() const { return bestFitMin_; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextSizes(int minSize, int maxSize);
    // With best fit: a text that does not fit even at the smallest size is drawn on one line at
    // that size, cut short with an ellipsis.
    bool ellipsis() const { return ellipsis_; }
    void SetEllipsis(bool value) { ellipsis_ = value; }
    // The font size drawn, in canvas units: fontSize, or the best fit.
    float drawnFontSize() const;

    // What is drawn in the rectangle: the text (cut short when it had to be) and its size.
    struct Fitted {
        std::string text;
        float fontSize = 14;
        bool oneLine = false;  // cut onto one line: drawn without wrapping
        bool fits = true;      // the text fits its rectangle
    };
    const Fitted& fitted() const;
    // Whether the laid out text, at this size, fits a box of that size without parting a word.
    bool FitsAt(float size, Vector2 box) const;

    // An outline or a drop shadow, distances in canvas units.
    bool hasOutline() const { return hasOutline_; }
    Color outlineColor() const { return outlineColor_; }
    Vector2 outlineDistance() const { return outlineDistance_; }
    void SetOutline(bool on, Color color = {0, 0, 0, 0.5f}, Vector2 distance = {1, -1});
    bool hasShadow() const { return hasShadow_; }
    Color shadowColor() const { return shadowColor_; }
    Vector2 shadowDistance() const { return shadowDistance_; }
    void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vector2 distance = {1, -1});

    // Size of the text laid out at fontSize; the width wraps at the rectangle when wrapping.
    float preferredWidth() const;
    float preferredHeight() const;

    // The caret an input field shows in this text (index in code points).
    struct Caret {
        bool show = false;
        bool visible = false;
        int index = 0;
        Color color{0.2f, 0.2f, 0.2f, 1};
        float width = 2;
    };
    const Caret& caret() const { return caret_; }
    void SetCaret(const Caret& caret) { caret_ = caret; }

    static void SetMeasurer(TextMeasurer measurer);
    static TextMeasurer measurer();
    static Vector2 EstimateSize(const TextMetrics& metrics);
    // Number of code points in UTF-8 text.
    static int CodePointCount(std::string_view utf8);
    // The pieces of `utf8` that a line break may not part: the words between spaces, where a
    // character of a script written without spaces is a piece of its own.
    static std::vector<std::string_view> Unbreakable(std::string_view utf8);
    static bool BreaksAnywhere(char32_t c);
    static constexpr const char* kEllipsis = "\u2026";

  private:
    Vector2 Measure(float size, float wrapWidth) const;
    Vector2 MeasureText(std::string_view text, float size, float wrapWidth) const;
    float WidestPiece(float size) const;
    Fitted Fit() const;
    std::string CutToWidth(float size, float width) const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1.f;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    bool ellipsis_ = false;
    // The last fit and what it was made for.
    struct FitKey {
        std::string text;
        Vector2 box;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, ellipsis = false, wrap = false, bold = false;
        float lineSpacing = 1;
        TextMeasurer measurer = nullptr;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable Fitted fitted_;
    mutable bool fitValid_ = false;
    bool hasOutline_ = false;
    Color outlineColor_{0, 0, 0, 0.5f};
    Vector2 outlineDistance_{1, -1};
    bool hasShadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vector2 shadowDistance_{1, -1};
    Caret caret_;
};

}  // namespace platform::UI
