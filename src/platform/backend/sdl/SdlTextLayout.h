#pragma once
// Lays text out in lines: paragraphs at newlines, greedy word wrap at a width (CJK characters
// may break anywhere, a word wider than the line breaks between characters), and runs of one
// font each. Positions are pixels from the text box's top-left corner, rows downwards; the
// alignment within the box is applied by the caller from the line widths.
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/SdlFontLibrary.h"
#include "platform/engine/ui/TextAnchor.h"

namespace platform {

class SdlFontCache;

struct TextStyle {
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    FontFace face;
    std::string text;
    float x = 0;  // from the line's left end
    float width = 0;
    float ascent = 0;  // of the run's font: its baseline sits this far below the run's top
    int firstCodePoint = 0;
    int codePoints = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;  // without trailing spaces
    int firstCodePoint = 0;
    int endCodePoint = 0;  // one past the line's last code point, spaces included
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one
    float width = 0;              // widest line
    float height = 0;
    float advance = 0;  // from one line's top to the next
    float ascent = 0;   // of the primary font
    int codePoints = 0;
};

class SdlTextLayout {
  public:
    SdlTextLayout(SdlFontLibrary& fonts, SdlFontCache& cache) : fonts_(fonts), cache_(cache) {}

    // wrapWidth 0: lines break only at newlines.
    TextLayout Layout(std::string_view text, const TextStyle& style, float wrapWidth);
    // Pixels from the line's left end to the caret before code point `index`, and the line.
    float CaretX(const TextLayout& layout, int index, size_t& line);

    // Left and top of a line in a box of the given size.
    static float LineLeft(const TextLine& line, TextAnchor anchor, float boxWidth);
    static float BlockTop(const TextLayout& layout, TextAnchor anchor, float boxHeight);

  private:
    struct Glyphs;
    float Measure(const Glyphs& glyphs, int begin, int end);
    TextLine MakeLine(const Glyphs& glyphs, int begin, int contentEnd, int end);
    void WrapParagraph(const Glyphs& glyphs, int begin, int end, float wrapWidth,
                       std::vector<TextLine>& out);

    SdlFontLibrary& fonts_;
    SdlFontCache& cache_;
    TextStyle style_;
};

}  // namespace platform
