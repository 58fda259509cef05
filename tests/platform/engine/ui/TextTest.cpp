#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/Text.h"

namespace uitest {
namespace {

// A fixed-advance font: every code point is half the font size wide, lines are the font size.
Vector2 HalfWidthFont(const UI::TextMetrics& m) {
    const float w = 0.5f * m.fontSize * UI::Text::CodePointCount(m.text);
    if (m.wrapWidth <= 0 || w <= m.wrapWidth) return {w, m.fontSize * m.lineSpacing};
    const float lines = std::ceil(w / m.wrapWidth);
    return {m.wrapWidth, lines * m.fontSize * m.lineSpacing};
}

struct TextTest : UiFixture {
    UI::Text* text = Rect("Label", root(), {0, 0, 100, 40})->AddComponent<UI::Text>();
    ~TextTest() override { UI::Text::SetMeasurer(nullptr); }
};

TEST_F(TextTest, MeasuringGoesThroughThePluggedMeasurer) {
    text->SetText("Score");
    text->SetFontSize(20);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 5 * 0.55f * 20);  // the estimate

    UI::Text::SetMeasurer(&HalfWidthFont);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 50.f);
    text->SetText("héllo wörld, longer");  // 19 code points: 190 wide, two lines at width 100
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40.f);
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20.f);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    UI::Text::SetMeasurer(&HalfWidthFont);
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(8, 60);
    text->SetText("12345678");  // 100 units wide at size 25
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 25.f);
    text->SetText("1");  // limited by the 40-unit height
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 40.f);
    text->SetText(std::string(100, 'x'));  // never below the minimum
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 8.f);
}

}  // namespace
}  // namespace uitest
