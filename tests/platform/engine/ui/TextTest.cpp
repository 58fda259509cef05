#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextSizeGroup.h"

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

TEST_F(TextTest, BestFitNeverPartsAWord) {
    UI::Text::SetMeasurer(&HalfWidthFont);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(8, 40);
    // Two lines of 20 would hold the 13 letters only by breaking the word between letters.
    text->SetText("Extraordinary");
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 15.f);
    text->SetText("Wonderful day");  // two lines of 20, parted at the space
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 20.f);
    // Characters of a script without spaces may part anywhere.
    text->SetText("\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\u65E5");
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 20.f);
}

TEST_F(TextTest, WhatFitsNowhereIsCutOnOneLineWithAnEllipsis) {
    UI::Text::SetMeasurer(&HalfWidthFont);
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(20, 40);
    struct Case {
        const char* text;
        const char* shown;
    };
    // At the minimum size a code point is 10 wide: nine and the ellipsis fill the 100.
    for (const Case c : {Case{"abcdefghijklmnop", "abcdefghi\u2026"},
                         Case{"abcdefgh ijklmnop", "abcdefgh\u2026"},  // no space before it
                         Case{"abcde", "abcde"}}) {
        text->SetText(c.text);
        text->SetEllipsis(false);
        EXPECT_EQ(text->fitted().text, c.text) << "without the option the text stays whole";
        text->SetEllipsis(true);
        const UI::Text::Fitted& fitted = text->fitted();
        EXPECT_EQ(fitted.text, c.shown);
        EXPECT_TRUE(fitted.fits) << c.text;
    }
    text->SetText("abcdefghijklmnop");
    text->SetEllipsis(false);
    EXPECT_FALSE(text->fitted().fits);
}

TEST_F(TextTest, AFixedTextRunningOutOfItsBoxSaysSo) {
    UI::Text::SetMeasurer(&HalfWidthFont);
    text->SetFontSize(20);
    struct Case {
        const char* text;
        bool wrap;
        bool fits;
    };
    for (const Case c : {Case{"Short", true, true}, Case{"Ten chars!", false, true},
                         Case{"Eleven char", false, false},
                         Case{"Two short lines", true, true},                // parted at the spaces
                         Case{"Unbreakableword", true, false},               // only between letters
                         Case{"Far too many words for it", true, false}}) {  // three lines
        text->SetHorizontalOverflow(c.wrap ? UI::HorizontalWrapMode::Wrap
                                           : UI::HorizontalWrapMode::Overflow);
        text->SetText(c.text);
        EXPECT_EQ(text->fitted().fits, c.fits) << c.text;
    }
}

TEST_F(TextTest, TextsOfASizeGroupShareTheSmallestBestFit) {
    UI::Text::SetMeasurer(&HalfWidthFont);
    auto* group = Rect("Group", root(), {0, 0, 300, 40})->AddComponent<UI::TextSizeGroup>();
    UI::Text* other = Rect("Other", root(), {0, 0, 100, 40})->AddComponent<UI::Text>();
    for (UI::Text* t : {text, other}) {
        t->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextSizes(8, 30);
        group->Add(t);
    }
    struct Case {
        const char* first;
        const char* second;
        float shared;
    };
    for (const Case c : {Case{"Privacy", "Terms", 28},  // 100 / 3.5 letters wide
                         Case{"Datenschutz", "Terms", 18},
                         Case{"Privacy", "Terms", 28},  // back up when the long one goes
                         Case{"Hi", "", 30}}) {         // an empty text takes no part
        text->SetText(c.first);
        other->SetText(c.second);
        world.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(text->drawnFontSize(), c.shared) << c.first;
        if (*c.second) {
            EXPECT_FLOAT_EQ(other->drawnFontSize(), c.shared) << c.first;
        }
    }
}

}  // namespace
}  // namespace uitest
