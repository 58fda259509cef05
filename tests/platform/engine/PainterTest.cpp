// The painter's geometry, anti-aliasing and compositing, measured on real pixels.
#include "platform/engine/Painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ImageProbe.h"

using platform::Color;
using platform::Image;
using platform::Painter;
using platform::Vector2;
using Fill = Painter::Fill;
using Shape = Painter::Shape;
using Blend = Painter::BlendMode;
using platform::Mathf::PI;

namespace {

// Square and fully transparent at first, so any alpha found later comes from what the test
// painted.
Image Canvas(int size = 128) {
    return Image(size, size);
}

// Channel values as floats, for comparisons with a tolerance of one step.
Color At(const Image& image, int x, int y) {
    return image.GetPixel(x, y);
}

// Compares all four channels, alpha included. The default tolerance is two steps of an 8-bit
// channel.
void ExpectColorNear(Color actual, Color expected, float tolerance = 2.f / 255.f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Coverage: areas and edges

struct AreaCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Shape shape;
    double expectedArea;

    // GoogleTest finds this overload by argument lookup and prints the name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }
};

class PainterArea : public ::testing::TestWithParam<AreaCase> {};

// White at full opacity makes each pixel's alpha its coverage, so the alpha sum is the shape's
// area in pixels. All shapes must fit in the 200-pixel canvas, or clipping would lower the sum.
// The tolerance is relative: for the small circle, about 95 pixels in area, it is 1.9 pixels.
TEST_P(PainterArea, CoveredAreaMatchesGeometryWithinTwoPercent) {
    Image image = Canvas(200);
    Painter(image).Draw(GetParam().shape, Color::white());
    EXPECT_NEAR(AlphaArea(image), GetParam().expectedArea, GetParam().expectedArea * 0.02);
}

// Expected areas come from plain geometry, with stroke sizes given as full widths. The half ring
// is half the circumference times its width, PI * 50 * 10, plus two half-disc caps of radius 5
// that add PI * 25. The capsule is a 120 by 20 body plus a whole disc of radius 10. The rounded
// rectangle loses (4 - PI) * 25 * 25 at its corners.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PainterArea,
    ::testing::Values(
        AreaCase{"small_circle", Shape::Circle({50.3f, 60.7f}, 5.5f), PI * 5.5 * 5.5},
        AreaCase{"circle", Shape::Circle({100, 100}, 63.3f), PI * 63.3 * 63.3},
        AreaCase{"ellipse", Shape::Ellipse({100, 100}, 80, 30), PI * 80 * 30},
        AreaCase{"ring", Shape::Ring({100, 100}, 50, 10), 2 * PI * 50 * 10},
        AreaCase{"half_ring", Shape::Arc({100, 100}, 50, 10, 0, 180), PI * 50 * 10 + PI * 25},
        AreaCase{"capsule", Shape::Capsule({40, 100}, {160, 100}, 20), 120 * 20 + PI * 100},
        AreaCase{"rounded_rect", Shape::RoundedRect({20, 30, 150, 100}, 25),
                 150 * 100 - (4 - PI) * 25 * 25},
        AreaCase{"rotated_square", Shape::Rectangle({50, 50, 100, 100}).Rotated(45, {100, 100}),
                 100 * 100},
        AreaCase{"concave_l",
                 Shape::Polygon({{20, 20}, {120, 20}, {120, 60}, {60, 60}, {60, 180}, {20, 180}}),
                 100 * 40 + 40 * 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Painter, EdgePixelsArePartlyCovered) {
    Image image = Canvas(64);
    // A left edge at x = 10.5 runs through the middle of column 10.
    Painter(image).FillRect({10.5f, 8, 30, 40}, Color::white());
    EXPECT_EQ(AlphaAt(image, 9, 20), 0);
    EXPECT_NEAR(AlphaAt(image, 10, 20), 128, 2);
    EXPECT_EQ(AlphaAt(image, 11, 20), 255);

    Image disc = Canvas(64);
    // The row through the centre meets the edge at x = 11.7 and x = 52.3, so only pixels 11 and 52
    // are partly covered, by about 0.3 each.
    Painter(disc).FillCircle({32, 32}, 20.3f, Color::white());
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const uint8_t a = AlphaAt(disc, x, 32);
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_EQ(partial, 2) << "one soft pixel on each side of the row through the centre";
}

TEST(Painter, RoundedRectHasOpaqueCentreAndClearCorners) {
    Image image = Canvas(100);
    Painter(image).FillRoundedRect({0, 0, 100, 100}, 30, Color::white());
    EXPECT_EQ(AlphaAt(image, 50, 50), 255);
    // The corner arc is centred at (30, 30), and this pixel's centre is about 40 away from it,
    // well beyond the radius of 30.
    EXPECT_EQ(AlphaAt(image, 1, 1), 0);
    EXPECT_EQ(AlphaAt(image, 98, 98), 0);
    // The straight part of the top edge lies exactly on a pixel boundary, so even row 0 is fully
    // covered.
    EXPECT_EQ(AlphaAt(image, 50, 0), 255);
}

TEST(Painter, PerCornerRadiiRoundOnlyTheirCorners) {
    Image image = Canvas(100);
    // Top-left, top-right, bottom-right, bottom-left.
    Painter(image).Draw(Shape::RoundedRect({0, 0, 100, 100}, {40, 0, 0, 0}), Color::white());
    EXPECT_EQ(AlphaAt(image, 2, 2), 0);
    EXPECT_EQ(AlphaAt(image, 98, 1), 255);
    EXPECT_EQ(AlphaAt(image, 98, 98), 255);
    EXPECT_EQ(AlphaAt(image, 1, 98), 255);
}

TEST(Painter, FillRulesDifferOnSelfCrossingPolygons) {
    // A pentagram: its middle winds twice, so only the non-zero rule fills it.
    std::vector<Vector2> star;
    // Steps of 4 * PI / 5, or 144 degrees, skip a corner each time, which makes the edges cross.
    // The start at -PI / 2 puts the first tip at the top, (64, 14), as y grows downwards.
    for (int i = 0; i < 5; ++i) {
        const float a = -PI / 2 + i * 4 * PI / 5;
        star.push_back({64 + 50 * std::cos(a), 64 + 50 * std::sin(a)});
    }
    Image nonZero = Canvas(), evenOdd = Canvas();
    Painter(nonZero).FillPolygon(star, Color::white(), Painter::FillRule::NonZero);
    Painter(evenOdd).FillPolygon(star, Color::white(), Painter::FillRule::EvenOdd);
    EXPECT_EQ(AlphaAt(nonZero, 64, 64), 255);
    EXPECT_EQ(AlphaAt(evenOdd, 64, 64), 0);
    // A tip belongs to the star under both rules.
    EXPECT_EQ(AlphaAt(nonZero, 64, 20), 255);
    EXPECT_EQ(AlphaAt(evenOdd, 64, 20), 255);
}

TEST(Painter, ArcCoversOnlyItsSweepWithRoundCaps) {
    Image image = Canvas(128);
    // From three o'clock clockwise (downwards on screen) to six o'clock.
    Painter(image).FillArc({64, 64}, 40, 8, 0, 90, Color::white());
    // 40 * cos(45 degrees) is about 28.3, so an offset of 28 both ways lies near the middle of the
    // 8-pixel band.
    EXPECT_EQ(AlphaAt(image, 64 + 28, 64 + 28), 255);  // 45 degrees, on the ring
    EXPECT_EQ(AlphaAt(image, 64 + 28, 64 - 28), 0);    // -45 degrees
    EXPECT_EQ(AlphaAt(image, 64 - 40, 64), 0);         // nine o'clock
    // The sweep starts at (104, 64) and its cap has radius 4, so it reaches up to y = 60, on the
    // side the sweep itself doesn't cover.
    EXPECT_GT(AlphaAt(image, 104, 61), 0);             // the cap reaches past its end
}

TEST(Painter, NegativeSweepRunsAnticlockwise) {
    Image a = Canvas(), b = Canvas();
    Painter(a).FillArc({64, 64}, 40, 8, 0, -90, Color::white());
    Painter(b).FillArc({64, 64}, 40, 8, 270, 90, Color::white());
    // Both describe the quarter from twelve to three o'clock, once in each direction. Comparing
    // the whole buffers demands that direction leaves no trace, not even in the soft edge pixels.
    EXPECT_EQ(a.rgba, b.rgba);
}

TEST(Painter, PolylineJoinsAreRoundAndOpacityDoesNotDoubleAtJoints) {
    Image image = Canvas(128);
    Painter(image).StrokePolyline({{20, 20}, {100, 20}, {100, 100}}, 10, Color(1, 1, 1, 0.5f));
    // The two segments overlap at this corner. Painted one after the other at half opacity they
    // would give 0.75, about 191; painted as a single shape they give 128, as in the middle of a
    // segment.
    EXPECT_NEAR(AlphaAt(image, 100, 20), 128, 2);
    EXPECT_NEAR(AlphaAt(image, 60, 20), 128, 2);
    // This point lies on the straight line from the last point back to the first, so it would be
    // painted if the path were closed or filled.
    EXPECT_EQ(AlphaAt(image, 60, 60), 0);
}

TEST(Painter, OutlineAndGrowMoveTheEdge) {
    Image grown = Canvas(), outline = Canvas();
    const Shape disc = Shape::Circle({64, 64}, 30);
    Painter(grown).Draw(disc.Grown(10), Color::white());
    Painter(outline).Draw(disc.Outline(6), Color::white());
    EXPECT_NEAR(AlphaArea(grown), PI * 40 * 40, PI * 40 * 40 * 0.02);
    // The outline is centred on the edge, from radius 27 to 33, which gives 360 * PI. A band lying
    // wholly inside, from 24 to 30, would give 324 * PI and miss the 2 percent tolerance.
    EXPECT_NEAR(AlphaArea(outline), 2 * PI * 30 * 6, 2 * PI * 30 * 6 * 0.02);
    EXPECT_EQ(AlphaAt(outline, 64, 64), 0);
}

TEST(Painter, ShapesOutsideTheImageAreClipped) {
    Image image = Canvas(32);
    Painter p(image);
    // The centre is off the image, but pixel (0, 0) is only about 15 away from it, within the
    // radius of 20. The last circle misses the image entirely and must simply leave no mark.
    p.FillCircle({-10, -10}, 20, Color::white());
    p.FillRect({20, 20, 500, 500}, Color::white());
    p.FillCircle({1000, 1000}, 5, Color::white());
    EXPECT_EQ(AlphaAt(image, 0, 0), 255);
    EXPECT_EQ(AlphaAt(image, 31, 31), 255);
    EXPECT_EQ(AlphaAt(image, 16, 4), 0);
}

// ---------------------------------------------------------------------------------------------
// Fills

TEST(Painter, VerticalGradientRunsFromTopToBottomColour) {
    Image image = Canvas(101);
    // The gradient runs between the centres of the first and last rows, 0.5 and 100.5, so those
    // rows get the pure end colours. Row 50 lies at exactly half way; an odd size is needed for
    // such a middle row.
    Painter(image).FillRect({0, 0, 101, 101},
                            Fill::Vertical(0.5f, 100.5f, Color(1, 0, 0), Color(0, 0, 1)));
    ExpectColorNear(At(image, 50, 0), {1, 0, 0, 1});
    ExpectColorNear(At(image, 50, 100), {0, 0, 1, 1});
    ExpectColorNear(At(image, 50, 50), {0.5f, 0, 0.5f, 1});
}

TEST(Painter, HorizontalGradientAndStopsFollowTheAxis) {
    Image image = Canvas(101);
    Painter(image).FillRect(
        {0, 0, 101, 101},
        Fill::Linear({0.5f, 0}, {100.5f, 0},
                     {{0, Color(0, 0, 0)}, {0.25f, Color(1, 1, 1)}, {1, Color(0, 0, 0)}}));
    ExpectColorNear(At(image, 25, 10), {1, 1, 1, 1});
    ExpectColorNear(At(image, 0, 90), {0, 0, 0, 1});
    // Column 62 is at 0.62 along the axis, so it is (0.62 - 0.25) / 0.75 = 0.49 of the way from
    // white to black, which leaves about 0.51.
    EXPECT_NEAR(At(image, 62, 50).r, 0.5f, 0.01f);
}

TEST(Painter, RadialGradientRunsFromCentreOutwards) {
    Image image = Canvas(101);
    Painter(image).FillRect({0, 0, 101, 101},
                            Fill::Radial({50.5f, 50.5f}, 50, Color(1, 1, 1), Color(0, 0, 0)));
    ExpectColorNear(At(image, 50, 50), {1, 1, 1, 1});
    // This pixel is exactly one radius from the centre, where the ramp ends. The corner checked
    // below is about 71 away, beyond the ramp, and keeps the last colour.
    ExpectColorNear(At(image, 50, 0), {0, 0, 0, 1}, 0.03f);
    EXPECT_NEAR(At(image, 75, 50).r, 0.5f, 0.02f);
    ExpectColorNear(At(image, 0, 0), {0, 0, 0, 1});
}

TEST(Painter, FadeToTransparentKeepsItsColour) {
    Image image = Canvas(101);
    Painter(image).FillRect({0, 0, 101, 101},
                            Fill::Horizontal(0, 101, Color(1, 0, 0, 1), Color(0, 0, 0, 0)));
    // Column 75 is about three quarters along, so the alpha is near 0.25. Mixing the channels
    // separately from alpha would bring red down to 0.25 as well.
    const Color mid = At(image, 75, 50);
    EXPECT_NEAR(mid.r, 1.f, 0.01f) << "premultiplied stops do not drift towards black";
    EXPECT_NEAR(mid.a, 0.25f, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Compositing

struct BlendCase {
    const char* name;
    Color destination;
    Color source;
    Blend mode;
    Color expected;

    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class PainterBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(PainterBlend, CompositesStraightAlpha) {
    Image image = Canvas(4);
    Painter p(image);
    // Clear sets the destination pixel directly, alpha included. The rectangle then covers the
    // whole image, so no edge coverage enters the blend.
    p.Clear(GetParam().destination);
    p.Draw(Shape::Rectangle({0, 0, 4, 4}), GetParam().source, GetParam().mode);
    ExpectColorNear(At(image, 1, 1), GetParam().expected);
}

// Colours are stored unmultiplied, so results are divided by the final alpha. In over_half the
// alpha is 0.5 + 0.5 * 0.5 = 0.75, red is 0.5 / 0.75 = 2/3 and blue is 0.25 / 0.75 = 1/3. Atop
// changes colour but keeps the destination's alpha, so a clear pixel stays clear. Erase uses only
// the source's alpha: 1 * (1 - 0.25) = 0.75, with the green untouched.
INSTANTIATE_TEST_SUITE_P(
    Modes, PainterBlend,
    ::testing::Values(
        BlendCase{"over_opaque", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, Blend::Over, {0.5f, 0, 0.5f, 1}},
        BlendCase{"over_clear", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, Blend::Over, {1, 0, 0, 0.5f}},
        BlendCase{"over_half",
                  {0, 0, 1, 0.5f},
                  {1, 0, 0, 0.5f},
                  Blend::Over,
                  {2.f / 3, 0, 1.f / 3, 0.75f}},
        BlendCase{"atop_keeps_alpha", {0, 0, 1, 0.5f}, {1, 0, 0, 1}, Blend::Atop, {1, 0, 0, 0.5f}},
        BlendCase{"atop_skips_clear", {0, 0, 0, 0}, {1, 0, 0, 1}, Blend::Atop, {0, 0, 0, 0}},
        BlendCase{"erase", {0, 1, 0, 1}, {1, 1, 1, 0.25f}, Blend::Erase, {0, 1, 0, 0.75f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Painter, OpacityScalesCoverage) {
    Image image = Canvas(8);
    Painter(image).Draw(Shape::Rectangle({0, 0, 8, 8}), Color::white(), Blend::Over, 0.25f);
    // 0.25 * 255 is 63.75, which rounds to 64.
    EXPECT_NEAR(AlphaAt(image, 4, 4), 64, 1);
}

// ---------------------------------------------------------------------------------------------
// Shadows

TEST(Painter, DropShadowIsSoftOffsetAndKeepsItsMass) {
    Image image = Canvas(128);
    const Shape square = Shape::Rectangle({40, 40, 40, 40});
    // Only the shadow is painted, not the square itself, so the sum below measures the shadow
    // alone. Its unblurred box spans rows 50 to 90.
    Painter(image).DropShadow(square, {0, 10}, 4, Color(0, 0, 0, 1));
    // The shadow weighs about as much as the shape; blurring from the distance field adds a
    // little around convex corners.
    EXPECT_NEAR(AlphaArea(image), 40 * 40, 40 * 40 * 0.05);
    // Moved down: more shadow below the square than above it.
    EXPECT_GT(AlphaAt(image, 60, 88), 100);
    // Row 34 is more than 15 pixels above the shadow's top edge at 50, out of the blur's reach.
    EXPECT_EQ(AlphaAt(image, 60, 34), 0);
    // Soft: the edge ramps over several pixels.
    int ramp = 0;
    // Scans across the shadow's lower edge at row 90, in a column far enough from the sides that
    // only this edge shapes the ramp.
    for (int y = 80; y < 100; ++y) {
        const uint8_t a = AlphaAt(image, 60, y);
        if (a > 10 && a < 245) ++ramp;
    }
    EXPECT_GE(ramp, 5);
}

TEST(Painter, InnerShadowStaysInsideAndShadesTheLitSide) {
    Image image = Canvas(128);
    Painter p(image);
    const Shape square = Shape::Rectangle({32, 32, 64, 64});
    p.Draw(square, Color::white());
    // The shadow is cast as though by a frame around the square, moved down 6: its inner top edge
    // falls at row 38 and its bottom one at 102. Row 33 is therefore well under the shadow, and
    // row 94 clear of it by more than twice the blur of 3. The white fill beneath makes the
    // darkening readable in the red channel.
    p.InnerShadow(square, {0, 6}, 3, Color(0, 0, 0, 1));
    // Nothing outside the shape changes.
    EXPECT_EQ(AlphaAt(image, 20, 20), 0);
    EXPECT_EQ(AlphaAt(image, 64, 100), 0);
    // Light comes from below, so the top inside edge is dark and the bottom one untouched.
    EXPECT_LT(At(image, 64, 33).r, 0.3f);
    EXPECT_GT(At(image, 64, 94).r, 0.98f);
    EXPECT_GT(At(image, 64, 64).r, 0.98f);
}

TEST(Painter, ImageShadowFollowsThePictureAlpha) {
    Image glyph = Canvas(32);
    Painter(glyph).FillCircle({16, 16}, 10, Color::white());
    Image image = Canvas(64);
    // The disc's centre lands at (16 + 16, 16 + 16 + 4) = (32, 36). There is room around it for
    // the blur to spread, so no alpha is lost at the border and the sums can be compared closely.
    Painter(image).DropShadow(glyph, 16, 16, {0, 4}, 2, Color(0, 0, 0, 1));
    EXPECT_NEAR(AlphaArea(image), AlphaArea(glyph), AlphaArea(glyph) * 0.02);
    EXPECT_GT(AlphaAt(image, 32, 36), 240);
}

// ---------------------------------------------------------------------------------------------
// Images

TEST(Painter, BlitPlacesClipsAndFadesAPicture) {
    Image tile = Canvas(8);
    Painter(tile).Clear(Color(1, 0, 0, 1));
    Image image = Canvas(16);
    Painter p(image);
    // Placed at (12, -4), the 8-pixel tile covers columns 12 to 19 and rows -4 to 3, of which
    // columns 12 to 15 and rows 0 to 3 are on the image. The pixels checked lie just inside and
    // just outside that part.
    p.Blit(tile, 12, -4);
    p.Blit(tile, 0, 8, 0.5f);
    EXPECT_EQ(AlphaAt(image, 15, 0), 255);
    EXPECT_EQ(AlphaAt(image, 11, 0), 0);
    EXPECT_EQ(AlphaAt(image, 12, 4), 0);
    EXPECT_NEAR(AlphaAt(image, 3, 12), 128, 1);
    // Fading lowers the alpha only; the stored red stays at full strength.
    EXPECT_EQ(image.Pixel(3, 12)[0], 255);
}

TEST(Painter, ScaledBlitStretchesWithoutDarkFringes) {
    // A red square on transparent: bilinear filtering must not pull in the black of the
    // transparent pixels around it.
    Image tile = Canvas(8);
    Painter(tile).FillRect({2, 2, 4, 4}, Color(1, 0, 0, 1));
    Image image = Canvas(32);
    // Each tile pixel becomes four wide, so the red square stretches from 2..6 to 8..24, with soft
    // edges where filtering mixes red and clear pixels.
    Painter(image).BlitScaled(tile, {0, 0, 32, 32});
    for (int x = 0; x < 32; ++x) {
        const uint8_t* px = image.Pixel(x, 16);
        // Pixels with no alpha are passed over, as their stored colour is never seen. Even the
        // faintest visible pixel has to be pure red.
        if (px[3] > 0) {
            EXPECT_EQ(px[0], 255) << "at x = " << x;
        }
    }
    EXPECT_EQ(AlphaAt(image, 16, 16), 255);
    EXPECT_EQ(AlphaAt(image, 2, 16), 0);
}
