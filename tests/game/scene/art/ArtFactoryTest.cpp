// Properties every picture of the art catalogue must have, whatever its exact look.
#include "game/scene/art/ArtFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/scene/art/EffectArt.h"
#include "platform/engine/ImageProbe.h"

using platform::Color;
using platform::Image;

namespace {

// Built on the first call and shared by the tests after that. It is const, so no test can change
// what a later one sees.
const ArtFactory& Art() {
    static const ArtFactory art;
    return art;
}

// Alpha is not looked at, so a fully clear pixel must have equal colour channels too.
bool IsGrey(const uint8_t* px) {
    return px[0] == px[1] && px[1] == px[2];
}

// A picture's pixels as a string of bytes, to tell pictures apart in a set (a set of byte
// vectors trips a false -Wstringop-overread in GCC 12 when optimising).
std::string PixelBytes(const Image& image) {
    // The iterator pair keeps zero bytes, at which a C string would end. Width and height are not
    // part of the string, so compare only pictures made at the same size.
    return {image.rgba.begin(), image.rgba.end()};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Every picture at the size asked for

struct SizeCase {
    const char* name;
    // Called with both sides even where the picture is square; those makers use w and ignore h.
    std::function<Image(int w, int h)> make;
    // Tells the size test to expect w by w, since the maker never sees the height.
    bool square;

    // Found by GoogleTest through argument-dependent lookup, so a failing case is printed by its
    // name instead of as raw bytes.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class ArtSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ArtSizes, HonoursTheRequestedSizeAndDrawsSomething) {
    for (auto [w, h] : {std::pair{37, 23}, std::pair{128, 96}, std::pair{250, 250}}) {
        // w and h are copies, so this changes the current round only. Without it a square picture
        // made for 37 by 23 would be 37 high and fail against 23.
        if (GetParam().square) h = w;
        const Image image = GetParam().make(w, h);
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        // Four bytes per pixel with no padding between rows. The cast comes first so that the
        // whole product is worked out in size_t.
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(w) * h * 4);
        // At least a fiftieth of the picture must be inked, counted in whole-pixel areas: more
        // than 17.02 for 37 by 23. A blank picture of the right size would pass the checks above.
        EXPECT_GT(AlphaArea(image), 0.02 * w * h) << w << "x" << h;
    }
}

// Zero and negative sides must both give an empty picture, so a maker has to test the size before
// it allocates or divides by it.
TEST_P(ArtSizes, EmptyRequestGivesAnEmptyPicture) {
    EXPECT_TRUE(GetParam().make(0, 0).Empty());
    EXPECT_TRUE(GetParam().make(-5, -5).Empty());
}

// Two separate calls must agree byte for byte, which rules out random or time-dependent drawing.
// The comparisons of pictures in the tests below rest on this.
TEST_P(ArtSizes, SameRequestGivesSamePixels) {
    EXPECT_EQ(GetParam().make(61, 45).rgba, GetParam().make(61, 45).rgba);
}

// One row for each picture. The names become part of the test names, so they must be unique and
// made of letters, digits and underscores only. A new picture needs its row here, with the square
// flag matching whether its maker uses h.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ArtSizes,
    ::testing::Values(
        SizeCase{"block", [](int w, int) { return Art().TemplateBlock(3, w); }, true},
        SizeCase{"grey_block", [](int w, int) { return Art().GreyBlock(w); }, true},
        SizeCase{"lit_block", [](int w, int) { return Art().LitBlock(Color(1, 0, 0), w); }, true},
        SizeCase{"empty_cell", [](int w, int) { return Art().EmptyCell(w); }, true},
        SizeCase{"highlight", [](int w, int) { return Art().LineHighlight(w); }, true},
        SizeCase{"hint", [](int w, int) { return Art().HintOverlay(w); }, true},
        SizeCase{"bomb", [](int w, int) { return Art().BombItem(w); }, true},
        SizeCase{"background", [](int w, int h) { return Art().Background(w, h); }, false},
        SizeCase{"board", [](int w, int h) { return Art().BoardPanel(w, h); }, false},
        SizeCase{"popup", [](int w, int h) { return Art().PopupPanel(w, h); }, false},
        SizeCase{"ribbon", [](int w, int h) { return Art().Ribbon(w, h); }, false},
        SizeCase{"notice", [](int w, int h) { return Art().NoticeStrip(w, h); }, false},
        SizeCase{"track", [](int w, int h) { return Art().ProgressTrack(w, h); }, false},
        SizeCase{"fill", [](int w, int h) { return Art().ProgressFill(w, h); }, false},
        SizeCase{"badge", [](int w, int) { return Art().Badge(w); }, true},
        SizeCase{"button", [](int w, int h) { return Art().Button(ButtonStyle::Primary, w, h); },
                 false},
        SizeCase{"round_button",
                 [](int w, int) { return Art().RoundButton(ButtonStyle::Round, w); }, true},
        SizeCase{"icon", [](int w, int) { return ArtFactory::Icon(IconKind::Trophy, w); }, true},
        SizeCase{"icon_shadow",
                 [](int w, int) { return ArtFactory::IconWithShadow(IconKind::Star, w); }, true},
        SizeCase{"particle", [](int w, int) { return Art().Particle(w); }, true},
        SizeCase{"sparkle", [](int w, int) { return Art().Sparkle(w); }, true},
        SizeCase{"ring", [](int w, int) { return Art().CountdownRing(w); }, true},
        SizeCase{"ring_track", [](int w, int) { return Art().CountdownTrack(w); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Blocks and cells

class BlockSizes : public ::testing::TestWithParam<int> {};

// The corners must be fully clear, while the middle and a point a quarter of the way in must be
// solid. For s = 24 these two points are (12, 12) and (6, 12).
TEST_P(BlockSizes, BlockIsOpaqueInsideWithClearCornersAndGap) {
    const int s = GetParam();
    const Image block = Art().TemplateBlock(0, s);
    EXPECT_EQ(AlphaAt(block, s / 2, s / 2), 255);
    EXPECT_EQ(AlphaAt(block, s / 4, s / 2), 255);
    for (auto [x, y] : {std::pair{0, 0}, {s - 1, 0}, {0, s - 1}, {s - 1, s - 1}}) {
        EXPECT_EQ(AlphaAt(block, x, y), 0) << "corner " << x << "," << y;
    }
    // Adjacent blocks do not touch: the outermost column stays clear in the middle too.
    EXPECT_LT(AlphaAt(block, 0, s / 2), 128);
}

// Compares the grey block with a coloured one pixel by pixel, so it can stand in for that block
// without its outline moving. The alpha may differ by 1, which leaves room for rounding.
TEST_P(BlockSizes, GreyBlockIsPureGreyWithTheBlockShape) {
    const int s = GetParam();
    const Image grey = Art().GreyBlock(s);
    const Image block = Art().TemplateBlock(0, s);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            ASSERT_TRUE(IsGrey(grey.Pixel(x, y))) << "at " << x << "," << y;
            ASSERT_NEAR(AlphaAt(grey, x, y), AlphaAt(block, x, y), 1);
        }
    }
}

TEST_P(BlockSizes, OverlaysLetTheCellShowThrough) {
    const int s = GetParam();
    const Image highlight = Art().LineHighlight(s);
    const Image hint = Art().HintOverlay(s);
    const uint8_t centreGlow = AlphaAt(highlight, s / 2, s / 2);
    // The glow has a lower and an upper limit: it must be seen at the centre, yet cover well under
    // the full 255 so that the block below stays visible.
    EXPECT_GT(centreGlow, 10);
    EXPECT_LT(centreGlow, 160);
    EXPECT_LT(AlphaAt(hint, s / 2, s / 2), 128);
    // Both are brightest towards the rim.
    EXPECT_GT(AlphaAt(hint, s / 2, s / 20 + 2), AlphaAt(hint, s / 2, s / 2));
    // The sample row moves with the size to stay just inside the edge: row 2 for s = 24 and row 13
    // for s = 255. Row 0 is avoided, as the edge itself may be soft.
    EXPECT_GT(AlphaAt(highlight, s / 2, s / 20 + 1), centreGlow);
}

INSTANTIATE_TEST_SUITE_P(Pixels, BlockSizes, ::testing::Values(24, 64, 128, 255),
                         [](const auto& info) { return "Px" + std::to_string(info.param); });

TEST(BlockArt, EveryTemplateHasABrightColourAndTheCycleRepeats) {
    const Theme& theme = Art().theme();
    std::set<uint32_t> seen;
    for (int id = 0; id < Theme::TEMPLATE_COUNT; ++id) {
        const Color c = theme.BlockColor(id);
        EXPECT_GT(std::max({c.r, c.g, c.b}), 0.8f) << "template " << id;
        // The gap between the largest and smallest channel measures how far the colour is from
        // grey, for which it would be 0. Brightness alone would let white through.
        EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.4f)
            << "template " << id << " is not saturated";
        // Packs the colour into 24 bits, red highest, so that the set can hold it. The casts cut
        // off fractions, so two colours that differ by less than one step of 255 may count as one.
        seen.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                    static_cast<uint32_t>(c.b * 255));
    }
    // Holds only if the colours of the cycle all differ and there are enough templates to reach
    // each of them.
    EXPECT_EQ(seen.size(), theme.blockCycle.size());
    // A negative id must wrap to the end of the cycle. A plain signed remainder would leave -1 as
    // it is and index before the first colour.
    EXPECT_EQ(theme.BlockColor(-1),
              theme.BlockColor(static_cast<int>(theme.blockCycle.size()) - 1));
}

TEST(BlockArt, BlockTakesItsColourFromTheTemplate) {
    const int s = 64;
    const Image ruby = Art().TemplateBlock(0, s);
    const Image sapphire = Art().TemplateBlock(2, s);
    const uint8_t* r = ruby.Pixel(s / 2, s / 2);
    const uint8_t* b = sapphire.Pixel(s / 2, s / 2);
    // The bytes are promoted to int before 60 is added, so the sum cannot wrap at 255.
    EXPECT_GT(r[0], r[2] + 60);
    EXPECT_GT(b[2], b[0] + 60);
}

TEST(BlockArt, BlockIsLitFromAbove) {
    const int s = 100;
    const Image block = Art().TemplateBlock(2, s);
    auto brightness = [&](int y) {
        const uint8_t* px = block.Pixel(s / 2, y);
        return px[0] + px[1] + px[2];
    };
    // Rows 5 and 94 lie equally far from their edges in a block 100 high, so the light alone can
    // make them differ.
    EXPECT_GT(brightness(5), brightness(s - 6)) << "top bevel lighter than the bottom one";
}

TEST(BlockArt, EmptyCellIsDarkerThanABlock) {
    const int s = 64;
    const Image cell = Art().EmptyCell(s);
    const Image block = Art().TemplateBlock(1, s);
    // Rec. 709 weights, which add up to 1, so the result stays between 0 and 255 and the margin of
    // 60 below is on that scale.
    auto luma = [](const uint8_t* px) { return px[0] * 0.2126 + px[1] * 0.7152 + px[2] * 0.0722; };
    EXPECT_EQ(AlphaAt(cell, s / 2, s / 2), 255);
    EXPECT_LT(luma(cell.Pixel(s / 2, s / 2)) + 60, luma(block.Pixel(s / 2, s / 2)));
}

// ---------------------------------------------------------------------------------------------
// Icons

void PrintTo(IconKind kind, std::ostream* os) {
    *os << IconName(kind);
}

class Icons : public ::testing::TestWithParam<IconKind> {};

// Checks shape and colour apart: how much ink there is, that it is pure white, and that its bounds
// are centred and well filled. For s = 96 the centre may be off by 6.72 pixels, and the longer
// side must reach 57.6.
TEST_P(Icons, WhiteGlyphCentredInsideItsPicture) {
    const int s = 96;
    const Image icon = ArtFactory::Icon(GetParam(), s);
    const double inked = AlphaArea(icon) / (s * s);
    EXPECT_GT(inked, 0.08);
    EXPECT_LT(inked, 0.7);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const uint8_t* px = icon.Pixel(x, y);
            // Soft edge pixels are checked as well, however faint. Only alpha may vary across a
            // glyph; clear pixels may hold any colour.
            if (px[3] > 0) {
                ASSERT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255);
            }
        }
    }
    const InkBox box = InkBounds(icon);
    ASSERT_FALSE(box.Empty());
    EXPECT_NEAR(box.CentreX(), s / 2.f, s * 0.07f);
    EXPECT_NEAR(box.CentreY(), s / 2.f, s * 0.07f);
    EXPECT_GE(std::max(box.Width(), box.Height()), s * 0.6f) << "glyph fills its picture";
    EXPECT_GE(box.x0, 2);
    EXPECT_GE(box.y0, 2);
    // Together with the lower limit of 2 this holds the ink between 2 and 93 for s = 96, leaving
    // the same margin on both sides.
    EXPECT_LE(box.x1, s - 3);
    EXPECT_LE(box.y1, s - 3);
}

TEST_P(Icons, ShadowedIconKeepsAWhiteGlyphOverADarkShadow) {
    const int s = 80;
    const Image icon = ArtFactory::IconWithShadow(GetParam(), s);
    const InkBox box = InkBounds(icon, 4);
    EXPECT_GE(box.x0, 0);
    EXPECT_LE(box.y1, s - 1);
    int white = 0, dark = 0;
    for (size_t i = 0; i < icon.rgba.size(); i += 4) {
        // Leaves only nearly solid pixels, so translucent shadow is not counted. Among these, red
        // alone is read to tell white from dark.
        if (icon.rgba[i + 3] < 200) continue;
        if (icon.rgba[i] == 255) ++white;
        if (icon.rgba[i] < 80) ++dark;
    }
    EXPECT_GT(white, 0);
    // The glyph may shrink a little to make room for its shadow, but the two together must keep
    // more than 80 percent of the plain icon's ink.
    EXPECT_GT(AlphaArea(icon), AlphaArea(ArtFactory::Icon(GetParam(), s)) * 0.8);
    EXPECT_EQ(dark, 0) << "the shadow is translucent, never a hard black outline";
}

// IconName supplies the test names here, so each kind needs a unique one without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(AllKinds, Icons, ::testing::ValuesIn(AllIconKinds()),
                         [](const auto& info) { return std::string(IconName(info.param)); });

TEST(IconArt, EveryKindHasItsOwnGlyphAndName) {
    std::set<std::string> glyphs;
    // Holds views and not copies, so the text behind each name must outlive the call that returned
    // it.
    std::set<std::string_view> names;
    for (IconKind kind : AllIconKinds()) {
        glyphs.insert(PixelBytes(ArtFactory::Icon(kind, 48)));
        names.insert(IconName(kind));
    }
    EXPECT_EQ(glyphs.size(), AllIconKinds().size());
    EXPECT_EQ(names.size(), AllIconKinds().size());
    // Being unique is not enough: a single kind called "unknown" would pass the count above and
    // fails here.
    EXPECT_EQ(names.count("unknown"), 0u);
}

TEST(IconArt, OnAndOffSwitchesDifferOnlyByTheirMark) {
    // The off glyph keeps the on glyph's main shape, so the pair reads as one switch.
    const int s = 96;
    for (auto [on, off] : {std::pair{IconKind::Sound, IconKind::SoundOff},
                           std::pair{IconKind::Music, IconKind::MusicOff}}) {
        const Image a = ArtFactory::Icon(on, s), b = ArtFactory::Icon(off, s);
        int shared = 0, onInk = 0;
        // Starts at 3 and steps by 4 to visit the alpha bytes alone.
        for (size_t i = 3; i < a.rgba.size(); i += 4) {
            if (a.rgba[i] < 128) continue;
            ++onInk;
            if (b.rgba[i] >= 128) ++shared;
        }
        // Of 1000 solid pixels in the on glyph, more than 600 must be solid in the off glyph. A
        // blank on glyph fails as well, since 0 is not greater than 0.
        EXPECT_GT(shared, onInk * 0.6) << IconName(on);
    }
}

// ---------------------------------------------------------------------------------------------
// Surfaces, buttons and effects

TEST(PanelArt, ShadowedSurfacesKeepTheirShadowInside) {
    const int w = 300, h = 200;
    const int pad = ArtFactory::ShadowPad(w, h);
    EXPECT_GT(pad, 0);
    // The braced list copies the pictures and lives as long as the loop, so the references stay
    // valid.
    for (const Image& image : {Art().BoardPanel(w, h), Art().PopupPanel(w, h)}) {
        EXPECT_EQ(AlphaAt(image, w / 2, h / 2), 255);
        // ShadowPad must be given the same size as the panel, or this row would not fall just
        // inside the surface.
        EXPECT_EQ(AlphaAt(image, w / 2, pad + 1), 255) << "surface starts at the pad";
        EXPECT_LT(AlphaAt(image, w / 2, 0), 128) << "only shadow above the surface";
        EXPECT_EQ(AlphaAt(image, 0, 0), 0);
    }
}

TEST(PanelArt, BackdropIsOpaqueAndDarkensDownwards) {
    const Image bg = Art().Background(90, 160);
    for (size_t i = 3; i < bg.rgba.size(); i += 4) ASSERT_EQ(bg.rgba[i], 255);
    auto sum = [&](int y) {
        const uint8_t* px = bg.Pixel(45, y);
        return px[0] + px[1] + px[2];
    };
    EXPECT_GT(sum(10), sum(150));
}

TEST(PanelArt, NoticeStripFadesOutAtBothEnds) {
    const Image strip = Art().NoticeStrip(400, 60);
    // Columns 1 and 398 mirror each other across the 400 pixels, so both ends are held to the same
    // limit.
    EXPECT_LT(AlphaAt(strip, 1, 30), 16);
    EXPECT_LT(AlphaAt(strip, 398, 30), 16);
    EXPECT_GT(AlphaAt(strip, 200, 30), 150);
}

TEST(PanelArt, ProgressFillSitsInsideItsTrack) {
    const int w = 240, h = 30;
    const Image track = Art().ProgressTrack(w, h), fill = Art().ProgressFill(w, h);
    EXPECT_EQ(AlphaAt(track, w / 2, 1), 255);
    // Track and fill are made for the same size, yet the fill is clear in row 1 where the track is
    // solid. The fill therefore carries its own margin, and both can be drawn at one position.
    EXPECT_EQ(AlphaAt(fill, w / 2, 1), 0);
    EXPECT_EQ(AlphaAt(fill, w / 2, h / 2), 255);
    EXPECT_EQ(AlphaAt(track, 0, 0), 0);
}

TEST(ButtonArt, StylesHaveTheirOwnColoursAndALipBelowTheFace) {
    const int w = 200, h = 80;
    std::set<std::string> looks;
    // A new style has to be added to this list, and the expected count of looks below raised with
    // it.
    for (ButtonStyle style : {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Round,
                              ButtonStyle::Accent, ButtonStyle::Disabled}) {
        const Image button = Art().Button(style, w, h);
        looks.insert(PixelBytes(button));
        const InkBox box = InkBounds(button, 200);
        EXPECT_NEAR(box.CentreX(), w / 2.f, 1.f);
        // The lip under the face is darker than the face's middle.
        const uint8_t* face = button.Pixel(w / 2, h / 3);
        // Taken from the bottom of the bounds, which therefore have to end at the lip and not in a
        // fainter shadow under it.
        const uint8_t* lip = button.Pixel(w / 2, box.y1 - 1);
        EXPECT_GT(face[0] + face[1] + face[2], lip[0] + lip[1] + lip[2] + 60);
    }
    EXPECT_EQ(looks.size(), 5u);
}

TEST(EffectArt, ParticleFadesFromItsCentre) {
    const int s = 64;
    const Image dot = Art().Particle(s);
    EXPECT_GT(AlphaAt(dot, s / 2, s / 2), 240);
    uint8_t last = 255;
    for (int x = s / 2; x < s; x += 4) {
        // Samples every fourth pixel from the centre to the right edge, x = 32 to 60. Equal
        // neighbours are allowed, but alpha may never rise again.
        EXPECT_LE(AlphaAt(dot, x, s / 2), last);
        last = AlphaAt(dot, x, s / 2);
    }
    EXPECT_EQ(AlphaAt(dot, 0, 0), 0);
}

TEST(EffectArt, CountdownRingIsWholeAndHollow) {
    const int s = 120;
    const Image ring = Art().CountdownRing(s);
    EXPECT_EQ(AlphaAt(ring, s / 2, s / 2), 0);
    const float r = s * EffectArt::RING_RADIUS;
    // Walks the circle in 24 steps on the ring's middle line. The casts can move a sample by
    // almost a pixel, so the ring has to be wide enough to be solid there too.
    for (int deg = 0; deg < 360; deg += 15) {
        const float a = deg * platform::Mathf::Deg2Rad;
        const int x = static_cast<int>(s / 2.f + r * std::cos(a));
        const int y = static_cast<int>(s / 2.f + r * std::sin(a));
        EXPECT_EQ(AlphaAt(ring, x, y), 255) << deg << " degrees";
    }
}
