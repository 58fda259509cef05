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

int Text::CodePointCount(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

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
    TextMetrics m;
    m.text = text_;
    m.fontSize = size;
    m.bold = bold();
    m.lineSpacing = lineSpacing_;
    m.wrapWidth = wrapWidth;
    return currentMeasurer(m);
}

float Text::drawnFontSize() const {
    if (!bestFit_ || text_.empty()) return static_cast<float>(fontSize_);
    const Rect r = transform().rect();
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // The largest whole size that fits, found by bisection.
    int lo = bestFitMin_, hi = bestFitMax_;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const Vector2 size = Measure(static_cast<float>(mid), wrap ? r.width : 0);
        if (size.x <= r.width + 0.01f && size.y <= r.height + 0.01f)
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

float Text::preferredWidth() const {
    return Measure(static_cast<float>(fontSize_), 0).x;
}

float Text::preferredHeight() const {
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    return Measure(static_cast<float>(fontSize_), wrap ? transform().rect().width : 0).y;
}

}  // namespace platform::UI
