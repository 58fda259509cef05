/*
 * Measures UTF-8 text and finds the size, and if need be the shortened wording, at which it is
 * drawn in its rectangle. fitted() compares a key of the inputs with the last one and calls Fit()
 * only when they differ. Fit() bisects font sizes with FitsAt() and falls back on CutToWidth()
 * when ellipsis is on and the smallest size is still too large. Sizes come from currentMeasurer,
 * one function pointer shared by all Text objects and kept non-null by SetMeasurer().
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"

namespace platform::UI {
namespace {

TextMeasurer currentMeasurer = &Text::EstimateSize;

constexpr float kCharWidth = 0.55f;   // of the font size, an average glyph advance
constexpr float kLineHeight = 1.15f;  // of the font size

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, so Korean words, which are written
// with spaces, are kept whole.
bool Text::BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<std::string_view> Text::Unbreakable(std::string_view utf8) {
    std::vector<std::string_view> pieces;
    size_t start = std::string_view::npos;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        char32_t c = lead;
        if (length > 1) {
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three
            // or four bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
            c = lead & (0x3F >> (length - 1));
            for (size_t k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // U+3000 also lies in a BreaksAnywhere() range, so it has to be recognised as a space
        // first or it would become a piece of its own.
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000;
        if (space || BreaksAnywhere(c)) {
            if (start != std::string_view::npos) pieces.push_back(utf8.substr(start, i - start));
            start = std::string_view::npos;
            if (!space) pieces.push_back(utf8.substr(i, length));
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i += length;
    }
    if (start != std::string_view::npos) pieces.push_back(utf8.substr(start));
    return pieces;
}

int Text::CodePointCount(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// Lays text out with one fixed advance per code point, ignoring bold. At size 20 the advance is
// 11, so "ab cd" needs 22 + 11 + 22 = 55; with wrapWidth 50 it takes two lines, 22 wide and 2 x 20
// x 1.15 = 46 high at line spacing 1. Empty text still counts as one line.
Vector2 Text::EstimateSize(const TextMetrics& m) {
    const float advance = kCharWidth * m.fontSize;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= m.text.size()) {
        size_t end = m.text.find('\n', start);
        if (end == std::string_view::npos) end = m.text.size();
        const std::string_view line = m.text.substr(start, end - start);
        // Greedy word wrap on the estimated widths.
        float lineWidth = 0;
        size_t pos = 0;
        ++lines;
        while (pos < line.size()) {
            size_t space = line.find(' ', pos);
            if (space == std::string_view::npos) space = line.size();
            const float word = advance * CodePointCount(line.substr(pos, space - pos));
            const float withSpace = lineWidth > 0 ? lineWidth + advance + word : word;
            // A word moves to a new line only when something stands before it, so one wider than
            // wrapWidth stays whole and the returned width exceeds the limit.
            if (m.wrapWidth > 0 && lineWidth > 0 && withSpace > m.wrapWidth) {
                widest = std::max(widest, lineWidth);
                ++lines;
                lineWidth = word;
            } else {
                lineWidth = withSpace;
            }
            pos = space + 1;
        }
        widest = std::max(widest, lineWidth);
        start = end + 1;
    }
    return {widest, lines * m.fontSize * kLineHeight * m.lineSpacing};
}

void Text::SetMeasurer(TextMeasurer measurer) {
    currentMeasurer = measurer ? measurer : &Text::EstimateSize;
}

TextMeasurer Text::measurer() {
    return currentMeasurer;
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
    // Keeps 1 <= min <= max, which the bisection in Fit() starts from; (20, 12) becomes 20 and 20.
    bestFitMin_ = std::max(1, minSize);
    bestFitMax_ = std::max(bestFitMin_, maxSize);
}

void Text::SetOutline(bool on, Color color, Vector2 distance) {
    hasOutline_ = on;
    outlineColor_ = color;
    outlineDistance_ = distance;
}

void Text::SetShadow(bool on, Color color, Vector2 distance) {
    hasShadow_ = on;
    shadowColor_ = color;
    shadowDistance_ = distance;
}

Vector2 Text::Measure(float size, float wrapWidth) const {
    return MeasureText(text_, size, wrapWidth);
}

Vector2 Text::MeasureText(std::string_view text, float size, float wrapWidth) const {
    TextMetrics m;
    m.text = text;
    m.fontSize = size;
    m.bold = bold();
    m.lineSpacing = lineSpacing_;
    m.wrapWidth = wrapWidth;
    return currentMeasurer(m);
}

float Text::WidestPiece(float size) const {
    float widest = 0;
    for (std::string_view piece : Unbreakable(text_))
        widest = std::max(widest, MeasureText(piece, size, 0).x);
    return widest;
}

bool Text::FitsAt(float size, Vector2 box) const {
    constexpr float kSlack = 0.01f;
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    const Vector2 laid = Measure(size, wrap ? box.x : 0);
    if (laid.x > box.x + kSlack || laid.y > box.y + kSlack) return false;
    // A measurer may wrap inside a word and so report a width within the box; the widest
    // unbreakable piece is therefore measured by itself, unwrapped.
    return !wrap || WidestPiece(size) <= box.x + kSlack;
}

std::string Text::CutToWidth(float size, float width) const {
    // The longest start of the text (whole code points, no trailing space) that fits with the
    // ellipsis after it.
    std::vector<size_t> ends;  // byte offsets after each code point
    for (size_t i = 0; i < text_.size(); ++i) {
        if (i + 1 == text_.size() || !IsContinuation(static_cast<unsigned char>(text_[i + 1])))
            ends.push_back(i + 1);
    }
    // Builds the string for the first count code points; newlines turn into spaces because the
    // result goes on one line. A count of 0 gives the ellipsis alone.
    auto candidate = [&](size_t count) {
        std::string cut = text_.substr(0, count == 0 ? 0 : ends[count - 1]);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\n')) cut.pop_back();
        for (char& c : cut)
            if (c == '\n') c = ' ';
        return cut + kEllipsis;
    };
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        // Rounding up makes mid greater than lo, so lo = mid moves forward; with lo 3 and hi 4,
        // rounding down would pick 3 for ever.
        const size_t mid = (lo + hi + 1) / 2;
        if (MeasureText(candidate(mid), size, 0).x <= width + 0.01f)
            lo = mid;
        else
            hi = mid - 1;
    }
    return candidate(lo);
}

Text::Fitted Text::Fit() const {
    Fitted out;
    out.text = text_;
    out.fontSize = static_cast<float>(fontSize_);
    if (text_.empty()) return out;
    const Rect r = transform().rect();
    const Vector2 box{r.width, r.height};
    if (!bestFit_) {
        out.fits = FitsAt(out.fontSize, box);
        return out;
    }
    // The largest whole size that fits, found by bisection.
    int lo = bestFitMin_, hi = bestFitMax_;
    // Relies on smaller sizes fitting whenever a larger one does. From 10 to 40 the first try is
    // 25; if it fits 33 follows, else 17.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (FitsAt(static_cast<float>(mid), box))
            lo = mid;
        else
            hi = mid - 1;
    }
    out.fontSize = static_cast<float>(lo);
    // The loop can end at bestFitMin_ without having tried it, so the result is tested once more.
    if (FitsAt(out.fontSize, box)) return out;
    if (!ellipsis_) {
        out.fits = false;
        return out;
    }
    out.oneLine = true;
    if (MeasureText(text_, out.fontSize, 0).x > r.width + 0.01f)
        out.text = CutToWidth(out.fontSize, r.width);
    out.fits = MeasureText(out.text, out.fontSize, 0).y <= r.height + 0.01f;
    return out;
}

const Text::Fitted& Text::fitted() const {
    const Rect r = transform().rect();
    FitKey key{text_,          {r.width, r.height},
               fontSize_,      bestFitMin_,
               bestFitMax_,    bestFit_,
               ellipsis_,      horizontalOverflow_ == HorizontalWrapMode::Wrap,
               bold(),         lineSpacing_,
               currentMeasurer};
    // Setters do not clear the cache, so anything new that Fit() reads must also go into FitKey.
    // The returned reference is to fitted_, whose content the next refit replaces.
    if (!fitValid_ || !(key == fitKey_)) {
        fitted_ = Fit();
        fitKey_ = std::move(key);
        fitValid_ = true;
    }
    return fitted_;
}

float Text::drawnFontSize() const {
    return fitted().fontSize;
}

float Text::preferredWidth() const {
    return Measure(static_cast<float>(fontSize_), 0).x;
}

float Text::preferredHeight() const {
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    return Measure(static_cast<float>(fontSize_), wrap ? transform().rect().width : 0).y;
}

}  // namespace platform::UI
