/*
 * Breaks UTF-8 text into lines of positioned runs, and works out where a caret or an aligned line
 * goes. Layout decodes the text, gives each code point a font face and a script with its
 * direction, cuts at newlines and hands each piece to the wrapper, which measures candidate lines
 * and emits the finished ones. Positions are code point indices into the whole text, and slicing
 * turns them into byte ranges. The style is kept in a member because the measuring steps read the
 * pixel size from it.
 */
#include "platform/backend/sdl/SdlTextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/SdlFontCache.h"
#include "platform/backend/sdl/TextScripts.h"
#include "platform/backend/sdl/Utf8.h"
#include "platform/engine/ui/Text.h"

namespace platform {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return UI::Text::BreaksAnywhere(c);
}

}  // namespace

// The decoded text as parallel arrays, one element per code point in points, faceOf and scripts.
// The text is only a view, so this must not outlive the call to Layout that fills it.
struct SdlTextLayout::Glyphs {
    std::string_view text;
    std::vector<CodePoint> points;
    std::vector<int> faceOf;  // index into faces, per code point
    std::vector<FontFace> faces;
    std::vector<TextScripts::Resolved> scripts;  // per code point
    TextDirection paragraph = TextDirection::LeftToRight;

    int size() const { return static_cast<int>(points.size()); }
    size_t Byte(int i) const {
        return i < size() ? points[static_cast<size_t>(i)].offset : text.size();
    }
    std::string Slice(int begin, int end) const {
        return std::string(text.substr(Byte(begin), Byte(end) - Byte(begin)));
    }
    int Face(int i) const { return faceOf[static_cast<size_t>(i)]; }
    // Code points i and j can be shaped in one run: one face, one direction, one script.
    bool SameRun(int i, int j) const {
        const TextScripts::Resolved& a = scripts[size_t(i)];
        const TextScripts::Resolved& b = scripts[size_t(j)];
        return Face(i) == Face(j) && a.direction == b.direction &&
               std::strcmp(a.script, b.script) == 0;
    }
    // Returns at least i + 1, so loops that step from run to run always advance.
    int RunEnd(int i, int end) const {
        int j = i + 1;
        while (j < end && SameRun(j, i)) ++j;
        return j;
    }
};

// Splits the range into runs just as MakeLine does, so the width tested while wrapping is the
// width the line gets.
float SdlTextLayout::Measure(const Glyphs& glyphs, int begin, int end) {
    float width = 0;
    for (int i = begin; i < end;) {
        const int j = glyphs.RunEnd(i, end);
        width += float(cache_.Width(glyphs.faces[size_t(glyphs.Face(i))], style_.pixelSize,
                                    glyphs.Slice(i, j)));
        i = j;
    }
    return width;
}

// Runs cover begin to contentEnd only, so trailing spaces add no width and do not disturb
// alignment; end still counts them, which lets the caret move over them.
TextLine SdlTextLayout::MakeLine(const Glyphs& glyphs, int begin, int contentEnd, int end) {
    TextLine line;
    line.firstCodePoint = begin;
    line.endCodePoint = end;
    std::vector<TextDirection> directions;
    for (int i = begin; i < contentEnd;) {
        const int j = glyphs.RunEnd(i, contentEnd);
        TextRun run;
        run.face = glyphs.faces[size_t(glyphs.Face(i))];
        run.text = glyphs.Slice(i, j);
        run.width = float(cache_.Width(run.face, style_.pixelSize, run.text));
        // If the font cannot be had the run stays, with an ascent of 0.
        if (TTF_Font* font = cache_.Get(run.face, style_.pixelSize)) {
            run.ascent = float(TTF_FontAscent(font));
        }
        run.firstCodePoint = i;
        run.codePoints = j - i;
        line.width += run.width;
        directions.push_back(glyphs.scripts[size_t(i)].direction);
        line.runs.push_back(std::move(run));
        i = j;
    }
    // Runs stay in logical order; their places on the line follow the visual order.
    float x = 0;
    // Two runs of widths 30 and 20 with visual order 1, 0 get x 20 and x 0: the second is placed
    // first, at the left end.
    for (size_t index : TextScripts::VisualOrder(directions, glyphs.paragraph)) {
        line.runs[index].x = x;
        x += line.runs[index].width;
    }
    return line;
}

// Greedy wrap. With characters 10 wide and a width of 55, "aa bb cc" first holds "aa bb" (50);
// adding "cc" makes 80, so a line is emitted with content up to 5 and end 6, and the next starts
// at 6. The last line is emitted after the loop, so even an empty paragraph yields one.
void SdlTextLayout::WrapParagraph(const Glyphs& glyphs, int begin, int end, float wrapWidth,
                                  std::vector<TextLine>& out) {
    int lineStart = begin;
    int contentEnd = begin;  // end of the last word placed on the line
    int i = begin;
    while (i < end) {
        if (IsSpace(glyphs.points[size_t(i)].value)) {
            ++i;
            continue;
        }
        // The next word: one character of a script without spaces, else up to a space.
        int wordEnd = i + 1;
        if (!BreaksAnywhere(glyphs.points[size_t(i)].value)) {
            while (wordEnd < end && !IsSpace(glyphs.points[size_t(wordEnd)].value) &&
                   !BreaksAnywhere(glyphs.points[size_t(wordEnd)].value)) {
                ++wordEnd;
            }
        }
        // Breaks before the word only if the line already holds one; otherwise an empty line would
        // be emitted ahead of a word that is too wide.
        if (wrapWidth > 0 && contentEnd > lineStart &&
            Measure(glyphs, lineStart, wordEnd) > wrapWidth) {
            out.push_back(MakeLine(glyphs, lineStart, contentEnd, i));
            lineStart = i;
        }
        // A word wider than the whole line breaks between characters, one at least per line.
        while (wrapWidth > 0 && Measure(glyphs, lineStart, wordEnd) > wrapWidth) {
            // Starting at one character guarantees progress in a box narrower than any glyph. At
            // width 25, "abcdef" with characters 10 wide gives "ab" and "cd", and "ef" stays open
            // for the words that follow.
            int fit = lineStart + 1;
            while (fit < wordEnd && Measure(glyphs, lineStart, fit + 1) <= wrapWidth) ++fit;
            // A single character left over that is still too wide stays on the line; splitting
            // further is impossible.
            if (fit >= wordEnd) break;
            out.push_back(MakeLine(glyphs, lineStart, fit, fit));
            lineStart = fit;
        }
        contentEnd = wordEnd;
        i = wordEnd;
    }
    // Leading spaces of a paragraph count; a line of nothing but spaces keeps them too.
    if (contentEnd == lineStart && lineStart == begin) contentEnd = end;
    out.push_back(MakeLine(glyphs, lineStart, contentEnd, end));
}

TextLayout SdlTextLayout::Layout(std::string_view text, const TextStyle& style, float wrapWidth) {
    style_ = style;
    style_.pixelSize = std::max(1, style.pixelSize);
    Glyphs glyphs;
    glyphs.text = text;
    glyphs.points = DecodeUtf8(text);
    glyphs.faceOf.reserve(glyphs.points.size());
    for (const CodePoint& cp : glyphs.points) {
        const FontFace& face = fonts_.FaceFor(cp.value, style.bold, style.italic);
        // Each distinct face is stored once, so comparing indices is enough to tell whether two
        // code points share a font.
        auto it = std::find(glyphs.faces.begin(), glyphs.faces.end(), face);
        if (it == glyphs.faces.end()) it = glyphs.faces.insert(glyphs.faces.end(), face);
        glyphs.faceOf.push_back(static_cast<int>(it - glyphs.faces.begin()));
    }

    std::vector<char32_t> values;
    values.reserve(glyphs.points.size());
    for (const CodePoint& cp : glyphs.points) values.push_back(cp.value);
    // The base direction is taken once from the whole text, so paragraphs after a newline share
    // it.
    glyphs.paragraph = TextScripts::ParagraphDirection(values);
    glyphs.scripts = TextScripts::Resolve(values, glyphs.paragraph);

    TextLayout layout;
    layout.codePoints = glyphs.size();
    if (TTF_Font* primary =
            cache_.Get(fonts_.Primary(style.bold, style.italic), style_.pixelSize)) {
        layout.ascent = float(TTF_FontAscent(primary));
        layout.advance = float(TTF_FontLineSkip(primary)) * style.lineSpacing;
    } else {
        // Estimated metrics when the primary font is unavailable: at 20 pixels and spacing 1, an
        // ascent of 16 and an advance of 23.
        layout.ascent = float(style_.pixelSize) * 0.8f;
        layout.advance = float(style_.pixelSize) * 1.15f * style.lineSpacing;
    }
    int paragraph = 0;
    // Runs one step past the last code point, so the end of the text closes a paragraph like a
    // newline does. Empty text therefore gives one line and "a\n" gives two; CaretX relies on
    // there being at least one.
    for (int i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs.points[size_t(i)].value != '\n') continue;
        int end = i;
        // Drops the carriage return of a CR LF pair, so it is neither measured nor drawn.
        if (end > paragraph && glyphs.points[size_t(end - 1)].value == '\r') --end;
        WrapParagraph(glyphs, paragraph, end, wrapWidth, layout.lines);
        paragraph = i + 1;
    }
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = float(layout.lines.size()) * layout.advance;
    return layout;
}

float SdlTextLayout::CaretX(const TextLayout& layout, int index, size_t& lineIndex) {
    lineIndex = layout.lines.size() - 1;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // At a wrap the caret stays on the earlier line: with line ends 6 and 8, index 6 is on the
        // first line. After a newline it moves on, since "ab\ncd" ends its first line at 2 and
        // index 3 is past it. An index beyond the text falls to the last line.
        if (index <= layout.lines[i].endCodePoint) {
            lineIndex = i;
            break;
        }
    }
    const TextLine& line = layout.lines[lineIndex];
    float x = 0;
    for (const TextRun& run : line.runs) {
        const int inRun = index - run.firstCodePoint;
        if (inRun <= 0) return run.x;
        // Inside a run the caret's offset is the width of the text before it; the decoded offsets
        // are relative to the run, not to the whole text.
        if (inRun < run.codePoints) {
            const std::vector<CodePoint> points = DecodeUtf8(run.text);
            const std::string prefix = run.text.substr(0, points[size_t(inRun)].offset);
            return run.x + float(cache_.Width(run.face, style_.pixelSize, prefix));
        }
        x = run.x + run.width;
    }
    // Past the last word: trailing spaces the caret has moved over.
    const int lastContent = line.runs.empty()
                                ? line.firstCodePoint
                                : line.runs.back().firstCodePoint + line.runs.back().codePoints;
    // Trailing spaces belong to no run, so their width is measured separately: in "ab  " with
    // index 4 the content ends at 2, which leaves two spaces. The clamp to the line's end ignores
    // an index past it.
    const int spaces = std::max(0, std::min(index, line.endCodePoint) - lastContent);
    if (spaces > 0) {
        const FontFace& face = fonts_.Primary(style_.bold, style_.italic);
        x += float(cache_.Width(face, style_.pixelSize, std::string(size_t(spaces), ' ')));
    }
    return x;
}

// A line wider than its box gets a negative left when centred or right-aligned: 120 in a box of
// 100 starts at -10 when centred.
float SdlTextLayout::LineLeft(const TextLine& line, TextAnchor anchor, float boxWidth) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return (boxWidth - line.width) * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return boxWidth - line.width;
        default:
            return 0;
    }
}

// Places the whole block, not single lines; a block taller than the box starts above it in the
// middle and lower anchors.
float SdlTextLayout::BlockTop(const TextLayout& layout, TextAnchor anchor, float boxHeight) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return (boxHeight - layout.height) * 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return boxHeight - layout.height;
        default:
            return 0;
    }
}

}  // namespace platform
