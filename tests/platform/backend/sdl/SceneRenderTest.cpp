// A small known scene drawn by the software renderer and read back, checked at chosen pixels.
#include <array>
#include <cmath>
#include <string>

#include "SdlRenderFixture.h"
#include "platform/engine/ui/RectMask2D.h"

namespace sdltest {
namespace {

// Builds small scenes through the fixture's helpers, renders a frame, reads it back as an image
// and checks chosen pixels. Objects and their properties are set up before Render, because the
// image it returns is what the checks read. Coordinates count y upward from the bottom edge, with
// the world origin at pixel (100, 100). Probes sit a few pixels either side of an expected edge,
// so a shifted, flipped or unclipped shape changes at least one of them. Colours are compared with
// a small tolerance or a brightness threshold, never exactly.
const Rgb kBg = ToRgb(RenderTest::kBackground);

class SceneTest : public RenderTest {};

TEST_F(SceneTest, BackgroundIsTheCameraColourAndTheFrameIsTheWindowSize) {
    const Image image = Render();
    // ASSERT ends the test on a wrong size, before the probes below index into the image.
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    ExpectNear(At(image, 5, 5), kBg, 1, "corner");
    ExpectNear(At(image, 100, 100), kBg, 1, "centre");
}

TEST_F(SceneTest, TintedSpriteSitsWhereTheCameraMapsIt) {
    // 20 x 20 pixels at 100 pixels per unit: 0.2 units, drawn 20 screen pixels wide.
    WorldSprite(SolidTexture(20, 20, Color::white()), {-0.6f, 0.6f}, Color{1, 0, 0, 1});
    const Image image = Render();
    // At 100 pixels per unit, (-0.6, 0.6) lands at (100 - 60, 100 + 60) = (40, 160), so the sprite
    // covers x 30 to 50 and y 150 to 170. The next probes are 2 pixels inside its lower right
    // corner and 3 pixels outside two edges.
    ExpectNear(At(image, 40, 160), {255, 0, 0}, 2, "sprite centre");
    ExpectNear(At(image, 48, 152), {255, 0, 0}, 2, "inside the corner");
    ExpectNear(At(image, 53, 160), kBg, 2, "right of it");
    ExpectNear(At(image, 40, 147), kBg, 2, "below it");
}

TEST_F(SceneTest, RotatedSpriteTurnsItsLongSide) {
    SpriteRenderer* bar =
        WorldSprite(SolidTexture(40, 10, Color::white()), {0.6f, 0.6f}, Color{0, 1, 0, 1});
    // Turned by 90 degrees, the 40 x 10 bar spans x 155 to 165 and y 140 to 180. Without the turn
    // the last two probes would swap their results.
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    const Image image = Render();
    ExpectNear(At(image, 160, 160), {0, 255, 0}, 2, "centre");
    ExpectNear(At(image, 160, 176), {0, 255, 0}, 2, "along the turned length");
    ExpectNear(At(image, 176, 160), kBg, 2, "where the unturned bar would be");
}

TEST_F(SceneTest, SpritesDrawInSortingOrder) {
    // Blue is created first but has the higher order, so drawing in order of creation would leave
    // red on top and fail.
    WorldSprite(SolidTexture(20, 20, Color::white()), {0, 0}, Color{0, 0, 1, 1})
        ->SetSortingOrder(2);
    WorldSprite(SolidTexture(20, 20, Color::white()), {0, 0}, Color{1, 0, 0, 1})
        ->SetSortingOrder(1);
    ExpectNear(At(Render(), 100, 100), {0, 0, 255}, 2, "the higher order on top");
}

TEST_F(SceneTest, HalfFilledImageShowsOnlyItsStartingHalf) {
    auto* image = UiRect("bar", {50, 50, 100, 20})->AddComponent<UI::Image>();
    image->SetColor({1, 1, 0, 1});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(OriginHorizontal::Left);
    // The rectangle runs from x 50 to 150, so half of it ends at x = 100; the probes at 97 and 103
    // bracket that edge.
    image->SetFillAmount(0.5f);
    const Image frame = Render();
    ExpectNear(At(frame, 75, 60), {255, 255, 0}, 2, "filled half");
    ExpectNear(At(frame, 97, 60), {255, 255, 0}, 2, "just before the middle");
    ExpectNear(At(frame, 103, 60), kBg, 2, "just after the middle");
    ExpectNear(At(frame, 125, 60), kBg, 2, "empty half");
}

TEST_F(SceneTest, CanvasGroupAlphaBlendsThePanelOverWhatIsBehind) {
    GameObject* panel = UiRect("panel", {80, 90, 40, 20});
    // The image itself stays opaque white, so the blending can come only from the group's alpha on
    // the same object.
    panel->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<UI::Image>()->SetColor(Color::white());
    const Image frame = Render();
    // An alpha of 0.5 averages white with the background. The integer division drops a half, which
    // the tolerance of 3 absorbs along with the renderer's own rounding.
    const Rgb half{(255 + kBg.r) / 2, (255 + kBg.g) / 2, (255 + kBg.b) / 2};
    ExpectNear(At(frame, 100, 100), half, 3, "panel");
    ExpectNear(At(frame, 70, 100), kBg, 1, "beside it");
}

TEST_F(SceneTest, TextDrawsInsideItsRectangleInItsColour) {
    auto* text = UiRect("label", {20, 20, 160, 50})->AddComponent<UI::Text>();
    text->SetText("Hello");
    text->SetFontSize(32);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    const Image frame = Render();
    int bright = 0, outside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgb p = At(frame, x, y);
            // Dim pixels are skipped: that drops the background and the softer glyph edges, so
            // only nearly full text colour is counted.
            if (p.r < 200 || p.g < 200) continue;
            // Half-open bounds match the rectangle: x 20 up to 20 + 160 and y 20 up to 20 + 50.
            const bool in = x >= 20 && x < 180 && y >= 20 && y < 70;
            (in ? bright : outside)++;
        }
    }
    // A loose lower bound shows that text was drawn without depending on exact glyph shapes.
    EXPECT_GT(bright, 100) << "glyph pixels in the label";
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneTest, TextureRowsAndSourceRectangleKeepTheirPlace) {
    // Left half green, right half red; top row band blue over the right half.
    Image picture(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            // Image rows run downward, so y < 4 is the upper band, the opposite of the y used for
            // probes and sprite rectangles.
            const bool right = x >= 4, top = y < 4;
            p[0] = right && !top ? 255 : 0;
            p[1] = right ? 0 : 255;
            p[2] = right && top ? 255 : 0;
            p[3] = 255;
        }
    }
    auto texture = std::make_shared<Texture>("quads", std::move(picture));
    // The sprite's rectangle counts y from the bottom: the right half, all rows.
    auto sprite = std::make_shared<Sprite>("right", texture, Rect{4, 0, 4, 8});
    auto* image = UiRect("pic", {40, 40, 80, 80})->AddComponent<UI::Image>();
    image->SetSprite(sprite);
    const Image frame = Render();
    // The picture fills y 40 to 120 with its halves meeting at 80, so upside-down rows would swap
    // blue and red in this check and the next.
    ExpectNear(At(frame, 80, 110), {0, 0, 255}, 3, "top half: blue");
    ExpectNear(At(frame, 80, 50), {255, 0, 0}, 3, "bottom half: red");
    // 5 of 80 pixels in is texel column 4 when the sprite's rectangle is honoured; with the whole
    // texture stretched it would be column 0, which is green.
    ExpectNear(At(frame, 45, 50), {255, 0, 0}, 3, "no green from the other half");
}

TEST_F(SceneTest, SlicedImageKeepsItsBordersThin) {
    // 9 x 9: a 3-pixel red frame around green.
    Image picture(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool edge = x < 3 || x >= 6 || y < 3 || y >= 6;
            uint8_t* p = picture.Pixel(x, y);
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto texture = std::make_shared<Texture>("frame", std::move(picture));
    auto sprite = Sprite::Create(texture, {0.5f, 0.5f}, 100.f, SpriteBorder{3, 3, 3, 3});
    auto* image = UiRect("frame", {40, 40, 90, 90})->AddComponent<UI::Image>();
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    const Image frame = Render();
    ExpectNear(At(frame, 41, 85), {255, 0, 0}, 3, "left border");
    // Plain stretching from 9 to 90 pixels would widen the 3-pixel border to 30, leaving this
    // probe red. Green here shows that the border was not scaled with the rectangle.
    ExpectNear(At(frame, 50, 85), {0, 255, 0}, 3, "ten pixels in: centre already");
    ExpectNear(At(frame, 85, 128), {255, 0, 0}, 3, "top border");
    ExpectNear(At(frame, 85, 85), {0, 255, 0}, 3, "middle");
}

// One fill setting with the quadrants it should cover. Name serves both as the test's name and as
// its printed form, so it must differ between cases.
struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    bool lowerLeft, upperLeft, upperRight, lowerRight;  // quadrant centres covered

    // "FromTopClockwise50"
    std::string Name() const {
        // Indexed directly by origin, so the order must follow the Origin360 values, and an origin
        // outside 0 to 3 would read past the array.
        constexpr std::array<const char*, 4> edges = {"Bottom", "Right", "Top", "Left"};
        return std::string("From") + edges[origin] + (clockwise ? "Clockwise" : "Anticlockwise") +
               std::to_string(static_cast<int>(amount * 100));
    }
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.Name(); }
};

class RadialFillTest : public RenderTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, CoversTheSweptQuadrants) {
    const RadialCase& c = GetParam();
    // The dial spans 50 to 150 on both axes with its centre at (100, 100), so 75 and 125 are the
    // middles of its quadrants, well away from the sweep's edges at these amounts.
    auto* image = UiRect("dial", {50, 50, 100, 100})->AddComponent<UI::Image>();
    image->SetColor({1, 1, 1, 1});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const Image frame = Render();
    const auto covered = [&](int x, int y) { return At(frame, x, y).r > 200; };
    EXPECT_EQ(covered(75, 75), c.lowerLeft) << "lower left";
    EXPECT_EQ(covered(75, 125), c.upperLeft) << "upper left";
    EXPECT_EQ(covered(125, 125), c.upperRight) << "upper right";
    EXPECT_EQ(covered(125, 75), c.lowerRight) << "lower right";
}

// Each quarter of the amount covers one quadrant, starting at the origin edge. From Left
// clockwise, 0.75 passes upper left, upper right and lower right, leaving lower left empty. The
// last two cases fix the ends: 1 covers everything and 0 nothing.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, RadialFillTest,
    ::testing::Values(RadialCase{Origin360::Bottom, true, 0.25f, true, false, false, false},
                      RadialCase{Origin360::Bottom, false, 0.25f, false, false, false, true},
                      RadialCase{Origin360::Top, true, 0.5f, false, false, true, true},
                      RadialCase{Origin360::Left, true, 0.75f, false, true, true, true},
                      RadialCase{Origin360::Right, false, 0.5f, false, true, true, false},
                      RadialCase{Origin360::Bottom, true, 1.f, true, true, true, true},
                      RadialCase{Origin360::Bottom, true, 0.f, false, false, false, false}),
    [](const auto& info) { return info.param.Name(); });

TEST_F(SceneTest, VerticalFillFromTheTopKeepsTheUpperPart) {
    auto* image = UiRect("column", {90, 40, 20, 120})->AddComponent<UI::Image>();
    image->SetColor({1, 1, 1, 1});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillOrigin(OriginVertical::Top);
    // A quarter of the 120-pixel height is 30, so the fill covers y 130 to 160; the probes at 150
    // and 120 lie on either side of its lower edge.
    image->SetFillAmount(0.25f);
    const Image frame = Render();
    EXPECT_GT(At(frame, 100, 150).r, 200);
    EXPECT_LT(At(frame, 100, 120).r, 60);
}

TEST_F(SceneTest, MaskClipsItsChildren) {
    GameObject* mask = UiRect("mask", {50, 50, 50, 50});
    mask->AddComponent<UI::RectMask2D>();
    // The child's position is relative to the mask, so it spans x 10 to 140 and y 60 to 80 on
    // screen. The probes at x 30 and 120 lie inside the child but outside the mask's 50 to 100, so
    // only clipping can leave them background.
    UiRect("wide", {-40, 10, 130, 20}, &mask->transform())
        ->AddComponent<UI::Image>()
        ->SetColor({1, 0, 0, 1});
    const Image frame = Render();
    ExpectNear(At(frame, 60, 70), {255, 0, 0}, 2, "inside the mask");
    ExpectNear(At(frame, 30, 70), kBg, 1, "left of the mask");
    ExpectNear(At(frame, 120, 70), kBg, 1, "right of the mask");
}

}  // namespace
}  // namespace sdltest
