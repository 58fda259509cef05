// Text through SDL_ttf: placement by anchor, wrapping, fallback fonts, and the engine's measurer.
#include <algorithm>

#include <SDL_ttf.h>
#include "SdlRenderFixture.h"

#include "platform/backend/sdl/SdlFontCache.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/engine/ui/TextAnchorName.h"

namespace sdltest {
namespace {

// Corners are inclusive, so a width is x1 - x0 + 1. The starting values are inside out: the first
// pixel found replaces all four, and x1 stays at -1 when none is found.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    float cx() const { return (x0 + x1) / 2.f; }
    float cy() const { return (y0 + y1) / 2.f; }
};

// Bounding box (y up) of the pixels brighter than the dark background.
Box BrightBox(const Image& image) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, image.height - 1 - y);
            // The background's red and green are about 26, far below the limit. Faint antialiased
            // edge pixels fall out too, so the box can be slightly tighter than the drawn glyphs,
            // and the checks below allow a few pixels for it.
            if (p[0] < 160 || p[1] < 160) continue;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

// Labels are white by default so that BrightBox finds them; a test that wants to see only a shadow
// or a caret turns the text black. Each Label call adds another object to the same world, and
// earlier labels go on being drawn.
class TextTest : public RenderTest {
  protected:
    UI::Text* Label(const char* text, Rect rect, int size, TextAnchor anchor) {
        auto* label = UiRect("label", rect)->AddComponent<UI::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(anchor);
        label->SetColor(Color::white());
        return label;
    }
    // The same text object the renderer holds, so layouts and measures asked for here can be set
    // against the picture.
    SdlText& text() { return backend.renderer().text(); }
};

// One anchor with the third of the rectangle, across and down, in which its text must land.
struct AnchorCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom

    // GoogleTest finds this by its name and prints the anchor in failure messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << TextAnchorName(c.anchor); }
};

class TextAnchorTest : public TextTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, TextSitsAtItsAnchor) {
    const AnchorCase& c = GetParam();
    Label("Ab", {10, 10, 180, 180}, 24, c.anchor);
    const Box box = BrightBox(Render());
    ASSERT_FALSE(box.empty());
    // The rectangle runs from 10 to 190, so 70 and 130 cut it into thirds of 60 pixels. The box's
    // centre is compared, which works because "Ab" is much narrower than a third.
    const int column = box.cx() < 70 ? 0 : box.cx() < 130 ? 1 : 2;
    // y counts upwards here, so the top row is the one with the large values.
    const int row = box.cy() > 130 ? 0 : box.cy() > 70 ? 1 : 2;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    // Inside the rectangle even at its edges.
    EXPECT_GE(box.x0, 10);
    EXPECT_LT(box.x1, 190);
    EXPECT_GE(box.y0, 10);
    EXPECT_LT(box.y1, 190);
}

INSTANTIATE_TEST_SUITE_P(Nine, TextAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{TextAnchor::UpperCenter, 1, 0},
                                           AnchorCase{TextAnchor::UpperRight, 2, 0},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                                           AnchorCase{TextAnchor::MiddleCenter, 1, 1},
                                           AnchorCase{TextAnchor::MiddleRight, 2, 1},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 2},
                                           AnchorCase{TextAnchor::LowerCenter, 1, 2},
                                           AnchorCase{TextAnchor::LowerRight, 2, 2}),
                         [](const auto& info) {
                             // This becomes part of the test's name, so it must be unique for each
                             // case and made of characters GoogleTest accepts in names.
                             return std::string(TextAnchorName(info.param.anchor));
                         });

TEST_F(TextTest, WrapsAtTheRectangleWidthAndOverflowsWithoutWrap) {
    // The rectangle spans x 10 to 80 and y 100 to 190. Wrapped text must stay left of 80 and reach
    // more than 40 pixels below the top edge, which one 18-pixel line can't do. Without wrapping,
    // the same words pass 80 and stay in the upper part.
    UI::Text* wrapped = Label("one two three four", {10, 100, 70, 90}, 18, TextAnchor::UpperLeft);
    Box box = BrightBox(Render());
    EXPECT_LE(box.x1, 80);
    EXPECT_LT(box.y0, 150) << "several lines down";
    wrapped->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    box = BrightBox(Render());
    EXPECT_GT(box.x1, 80) << "one long line";
    EXPECT_GT(box.y0, 150);
}

TEST_F(TextTest, LayoutBreaksWordsOnlyWhenOneIsWiderThanTheLine) {
    const TextStyle style{16, false, false, 1};
    // The last argument is the wrap width in pixels; 0, used further down, turns wrapping off.
    const TextLayout& words = text().LayoutFor("alpha beta gamma delta", style, 90);
    ASSERT_GT(words.lines.size(), 1u);
    for (const TextLine& line : words.lines) {
        EXPECT_LE(line.width, 90.f);
        ASSERT_FALSE(line.runs.empty());
        // The space at a break must not open the next line, or left-aligned lines would look
        // indented.
        EXPECT_NE(line.runs.front().text.front(), ' ');
    }
    // With no space to break at, the word has to be split between letters. Joining the runs again
    // proves that no letter is lost, doubled or moved at a split.
    const TextLayout& long_word = text().LayoutFor("abcdefghijklmnopqrstuvwxyz", style, 50);
    std::string joined;
    for (const TextLine& line : long_word.lines) {
        EXPECT_LE(line.width, 50.f);
        for (const TextRun& run : line.runs) joined += run.text;
    }
    EXPECT_GT(long_word.lines.size(), 2u);
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    // The empty line between the two breaks counts as a line and takes a full advance of height.
    const TextLayout& paragraphs = text().LayoutFor("a\n\nb", style, 0);
    EXPECT_EQ(paragraphs.lines.size(), 3u);
    EXPECT_FLOAT_EQ(paragraphs.height, 3 * paragraphs.advance);
}

TEST_F(TextTest, MeasurerIsInstalledAndAgreesWithTheDrawing) {
    // Opening the backend replaces the engine's own estimate with a measurer that knows the real
    // fonts.
    ASSERT_NE(UI::Text::measurer(), &UI::Text::EstimateSize);
    UI::TextMetrics m;
    m.text = "Hello";
    m.fontSize = 30;
    const Vector2 size = UI::Text::measurer()(m);
    Label("Hello", {0, 50, 200, 100}, 30, TextAnchor::MiddleLeft);
    const Box box = BrightBox(Render());
    // The measure includes the blank margins beside the glyphs while the box holds only ink, hence
    // the 6 pixels of slack.
    EXPECT_NEAR(float(box.x1 - box.x0 + 1), size.x, 6.f);
    EXPECT_GT(size.y, float(box.y1 - box.y0));
    // Twice the size, twice the measure; a narrow wrap, more lines.
    m.fontSize = 60;
    EXPECT_NEAR(UI::Text::measurer()(m).x, 2 * size.x, 4.f);
    m.fontSize = 30;
    m.text = "Hello Hello";
    // Wide enough for one "Hello" but not for two, so the second word moves down and the height
    // doubles.
    m.wrapWidth = size.x + 5;
    EXPECT_NEAR(UI::Text::measurer()(m).y, 2 * size.y, 1.f);
    // TearDown calls Close again after this, so the test also relies on a second Close being
    // accepted.
    backend.Close();
    EXPECT_EQ(UI::Text::measurer(), &UI::Text::EstimateSize) << "uninstalled on close";
}

TEST_F(TextTest, CharactersTheDefaultFontLacksComeFromAFallbackFont) {
    SdlFontLibrary& fonts = text().fonts();
    const FontFace& latin = fonts.FaceFor('A', false, false);
    const FontFace& han = fonts.FaceFor(U'\u6F22', false, false);
    // Getting the same face for both characters means no other installed font covers the Han one,
    // and there is nothing to compare.
    if (han == latin) GTEST_SKIP() << "no installed font has CJK characters";
    const TextLayout& layout = text().LayoutFor("A\u6F22", {24, false, false, 1}, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    // A run has a single face, so the change of font after the "A" must start a second run.
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[1].face, han);
    Label("\u6F22\u5B57", {50, 50, 100, 100}, 40, TextAnchor::MiddleCenter);
    const Box box = BrightBox(Render());
    ASSERT_FALSE(box.empty());
    // At size 40 one full-width glyph takes about 40 pixels, so more than 50 needs both.
    EXPECT_GT(box.x1 - box.x0, 50) << "two full-width glyphs, not empty boxes";
}

// Runs of a line by their place from left to right.
std::vector<std::string> RunsLeftToRight(const TextLine& line) {
    // Sorts pointers by x, since the order in which a line stores its runs need not be the order
    // in which they stand on screen.
    std::vector<const TextRun*> runs;
    for (const TextRun& run : line.runs) runs.push_back(&run);
    std::sort(runs.begin(), runs.end(),
              [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
    std::vector<std::string> out;
    for (const TextRun* run : runs) out.push_back(run->text);
    return out;
}

// The text is given in the order it is typed, the expected runs in the order they stand on screen
// from left to right.
struct BidiCase {
    const char* name;
    const char* text;
    std::vector<std::string> runsLeftToRight;
};

class BidiLayoutTest : public TextTest, public ::testing::WithParamInterface<BidiCase> {};

TEST_P(BidiLayoutTest, RunsStandInTheOrderTheyAreRead) {
    const BidiCase& c = GetParam();
    // Width 0 keeps the text on one line, so only the direction of the runs decides where they
    // stand.
    const TextLayout& layout = text().LayoutFor(c.text, {20, false, false, 1}, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(RunsLeftToRight(layout.lines[0]), c.runsLeftToRight);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BidiLayoutTest,
    ::testing::Values(
        BidiCase{"LatinAlone", "Player one", {"Player one"}},
        // In a left-to-right line the Hebrew name keeps its place; the space between the
        // two directions goes with the line's own.
        BidiCase{"HebrewInLatin", "Hi \u05D3\u05E0\u05D9", {"Hi ", "\u05D3\u05E0\u05D9"}},
        // A line that starts in Hebrew reads from the right: the number stands left of it.
        BidiCase{"NumberAfterHebrew", "\u05D3\u05E0\u05D9 42", {"42", "\u05D3\u05E0\u05D9 "}},
        BidiCase{"TwoHebrewWords", "\u05D0\u05D1 \u05D2\u05D3", {"\u05D0\u05D1 \u05D2\u05D3"}},
        BidiCase{"LatinInArabic",
                 "\u0633\u0644\u0627\u0645 abc \u0645",
                 {" \u0645", "abc", "\u0633\u0644\u0627\u0645 "}}),
    [](const ::testing::TestParamInfo<BidiCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, RightToLeftRunsAreShapedRightToLeft) {
    SdlFontLibrary& fonts = text().fonts();
    const FontFace& hebrew = fonts.FaceFor(U'\u05D0', false, false);
    // Drawn as read: alef then bet from the right is the picture of bet then alef set left to
    // right.
    SdlFontCache cache;
    auto pixels = [&](const char* utf8, bool shaped) {
        // The shaped path lets the cache prepare the font for the text. The other path forces left
        // to right and the neutral script code "Zyyy", so the glyphs are set exactly in the order
        // of the string.
        TTF_Font* f = shaped ? cache.Shaping(hebrew, 32, utf8) : cache.Get(hebrew, 32);
        if (!shaped) {
            TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(f, "Zyyy");
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8, SDL_Color{255, 255, 255, 255});
        std::vector<uint8_t> out;
        // A failed render gives an empty vector. The assertion on the first result below keeps two
        // failures from passing as equal pictures.
        if (!surface) return out;
        SDL_LockSurface(surface);
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        // Copies whole rows by pitch, any padding included, so two results are equal only if every
        // byte of the surfaces matches.
        out.assign(bytes, bytes + surface->pitch * surface->h);
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return out;
    };
    const std::vector<uint8_t> read = pixels("\u05D0\u05D1", true);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read, pixels("\u05D1\u05D0", false));
    // Guards against a shaper that ignores direction: it would pass for a picture in typing order,
    // which must differ.
    EXPECT_NE(read, pixels("\u05D0\u05D1", false));
}

TEST_F(TextTest, BoldIsWiderAndShadowDrawsBelowRight) {
    const Vector2 regular = text().Measure({"Wide words", 24, false, 1, 0});
    const Vector2 bold = text().Measure({"Wide words", 24, true, 1, 0});
    EXPECT_GT(bold.x, regular.x);

    UI::Text* label = Label("I", {90, 90, 20, 40}, 30, TextAnchor::MiddleCenter);
    // Black text fails the brightness test, so the box found is the shadow's alone. The second
    // render, white and without a shadow, gives the place to measure the offset from.
    label->SetColor({0, 0, 0, 1});
    label->SetShadow(true, {1, 1, 1, 1}, {4, -4});
    const Box shadow = BrightBox(Render());
    label->SetShadow(false);
    label->SetColor(Color::white());
    const Box plain = BrightBox(Render());
    ASSERT_FALSE(shadow.empty());
    EXPECT_NEAR(shadow.x0 - plain.x0, 4, 1);
    // The offset has y up, so -4 moves the shadow 4 pixels down.
    EXPECT_NEAR(shadow.y0 - plain.y0, -4, 1);
}

TEST_F(TextTest, CaretSitsAfterTheCharactersBeforeIt) {
    UI::Text* label = Label("ab", {20, 80, 160, 40}, 24, TextAnchor::MiddleLeft);
    label->SetColor({0, 0, 0, 1});  // only the caret is bright
    UI::Text::Caret caret;
    caret.show = true;
    caret.visible = true;
    caret.color = Color::white();
    label->SetCaret(caret);
    const Box atStart = BrightBox(Render());
    // Index 2 is after both letters, so the caret must move by the measured width of "ab". Index 0
    // put it at the rectangle's left edge, x = 20.
    caret.index = 2;
    label->SetCaret(caret);
    const Box atEnd = BrightBox(Render());
    ASSERT_FALSE(atStart.empty());
    ASSERT_FALSE(atEnd.empty());
    EXPECT_NEAR(atStart.cx(), 20, 2);
    const float width = text().Measure({"ab", 24, false, 1, 0}).x;
    EXPECT_NEAR(atEnd.cx() - atStart.cx(), width, 2);
    caret.visible = false;  // the blink's off phase
    label->SetCaret(caret);
    // The caret is still set to show, but in this phase nothing bright may be drawn.
    EXPECT_TRUE(BrightBox(Render()).empty());
}

}  // namespace
}  // namespace sdltest
