/*
 * Checks how canvas units become screen pixels and how nested canvas groups combine. A table of
 * screens first tests the scaler's factor, then placed and stretched rectangles are compared with
 * pixel positions worked out by hand. The screen size is static state shared by everything in the
 * process, and layout follows it at the next frame, so a frame is run before corners are measured.
 * The last test needs no frames, since the group helpers work out their answer from the hierarchy
 * when asked.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "support/CaseName.h"

namespace uitest {
namespace {

// A scaler setup, a screen in pixels and the factor expected, in pixels per canvas unit. The
// weight counts only when matching width or height: 0 follows the width, 1 the height, and values
// between blend the two.
struct ScalerCase {
    const char* label;
    UI::ScaleMode mode;
    UI::ScreenMatchMode match;
    float matchWeight;
    int width, height;
    float expected;

    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.label; }
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleFactorFollowsTheScreen) {
    const ScalerCase& c = GetParam();
    World world;
    Screen::SetSize(c.width, c.height);
    GameObject* go = world.CreateUIObject("Canvas");
    auto* canvas = go->AddComponent<UI::Canvas>();
    auto* scaler = go->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(c.mode);
    // The factors come from two ratios, width / 1080 and height / 1920. On a 1080 x 960 screen
    // they are 1 and 0.5: Expand takes the smaller one and Shrink the larger.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWeight);
    // Set in each case, but only the constant pixel size case expects 2. The others show that a
    // canvas scaled with the screen ignores it.
    scaler->SetScaleFactor(2);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.label;

    // The canvas covers the screen whatever the factor: its units are pixels / factor.
    HeadlessDriver(world).Frame();
    Vector3 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to fix the
    // rectangle.
    go->transform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.width, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.height, 1e-3f);
    // For example, 1080 pixels at a factor of 1.25 leave the canvas 864 units wide.
    EXPECT_NEAR(go->transform().rect().width, c.width / c.expected, 1e-2f);
}

using UI::ScaleMode;
using UI::ScreenMatchMode;
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"half size, width", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 540, 960, 0.5f},
                      ScalerCase{"tall phone, width", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 1080, 2400, 1.f},
                      ScalerCase{"tall phone, height", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 1, 1080, 2400, 1.25f},
                      // log2 blend: 2^((log2(1) + log2(0.5)) / 2) = 1/sqrt(2)
                      ScalerCase{"landscape, half way", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1080, 960, 0.70710678f},
                      ScalerCase{"landscape, expand", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::Expand, 0, 1080, 960, 0.5f},
                      ScalerCase{"landscape, shrink", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::Shrink, 0, 1080, 960, 1.f},
                      ScalerCase{"constant pixel size", ScaleMode::ConstantPixelSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 800, 600, 2.f}),
    [](const auto& info) { return CaseName(info.param.label); });

TEST_F(UiFixture, RectCornersAreScreenPixelsAtTheCanvasScale) {
    auto* scaler = canvas->gameObject().AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});  // half scale on 540 x 960
    driver.Frame();

    // Top-right corner, 200 x 100 canvas units, 20 units in from both edges.
    GameObject* badge = world.CreateUIObject("Badge", &root());
    // With anchors and pivot all in the top-right corner, the position is measured from corner to
    // corner, so negative values move the badge inwards.
    badge->transform().SetAnchors({1, 1}, {1, 1});
    badge->transform().SetPivot({1, 1});
    badge->transform().SetAnchoredPosition({-20, -20});
    badge->transform().SetSizeDelta({200, 100});
    Vector3 c[4];
    badge->transform().GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 430, 1e-3f);  // 540 - (20 + 200) / 2
    EXPECT_NEAR(c[0].y, 900, 1e-3f);  // 960 - (20 + 100) / 2
    // The right edge lies 20 units, or 10 pixels, inside 540, and the top edge 10 pixels inside
    // 960.
    EXPECT_NEAR(c[2].x, 530, 1e-3f);
    EXPECT_NEAR(c[2].y, 950, 1e-3f);

    // Stretched with 40-unit margins: 20 pixels in from every edge.
    GameObject* body = world.CreateUIObject("Body", &root());
    body->transform().StretchToParent();
    body->transform().SetOffsetMin({40, 40});
    // The upper offsets are measured from the parent's top-right corner, so a margin there is
    // negative while the lower one is positive.
    body->transform().SetOffsetMax({-40, -40});
    body->transform().GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 20, 1e-3f);
    EXPECT_NEAR(c[0].y, 20, 1e-3f);
    EXPECT_NEAR(c[2].x, 520, 1e-3f);
    EXPECT_NEAR(c[2].y, 940, 1e-3f);

    // A resized screen is followed at the next frame.
    Screen::SetSize(1080, 1920);
    driver.Frame();
    body->transform().GetWorldCorners(c);
    // At the reference size the factor is 1, so the same 40-unit margin now takes 40 pixels: 1080
    // - 40 and 1920 - 40.
    EXPECT_NEAR(c[2].x, 1040, 1e-3f);
    EXPECT_NEAR(c[2].y, 1880, 1e-3f);
}

TEST_F(UiFixture, CanvasGroupHelpersCombineUpTheHierarchy) {
    GameObject* outer = Rect("Outer", root(), {0, 0, 100, 100});
    GameObject* inner = Rect("Inner", outer->transform(), {0, 0, 50, 50});
    GameObject* leaf = Rect("Leaf", inner->transform(), {0, 0, 10, 10});
    auto* g1 = outer->AddComponent<UI::CanvasGroup>();
    auto* g2 = inner->AddComponent<UI::CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    g1->SetInteractable(false);
    // The leaf has no group of its own. The alphas of both groups above it multiply, 0.5 * 0.5,
    // while one group that is not interactable is enough to switch it off.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    EXPECT_FALSE(UI::CanvasGroup::EffectiveInteractable(*leaf));
    // Neither group changed this setting, so the other two must not affect it.
    EXPECT_TRUE(UI::CanvasGroup::EffectiveBlocksRaycasts(*leaf));

    // The climb now stops at the inner group, which leaves its own alpha of 0.5 and hides that the
    // outer one is not interactable.
    g2->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(UI::CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(UI::CanvasGroup::EffectiveInteractable(*leaf));

    g2->SetEnabled(false);  // a disabled group counts for nothing
    // The same number as before, but now from the outer group alone. The next check tells the two
    // situations apart.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_FALSE(UI::CanvasGroup::EffectiveInteractable(*leaf));
}

}  // namespace
}  // namespace uitest
