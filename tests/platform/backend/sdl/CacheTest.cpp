// Uploads and rendered text are reused while drawn, redone when their source changes and freed
// once the source is gone or idle. Times are passed in, so no test waits.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/backend/sdl/SdlFontCache.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/Utf8.h"

namespace sdltest {
namespace {

// Checks the renderer's caches for textures, text runs and fonts, then the UTF-8 decoder that
// splits text into code points. The texture and text tests count uploads or entries around a draw
// or a lookup, and move time on by passing later seconds to Sweep(). The font test compares a
// reused font with a freshly opened one, pixel by pixel.
class CacheTest : public RenderTest {
  protected:
    SdlTextureCache& textures() { return backend.renderer().textures(); }
};

TEST_F(CacheTest, TextureUploadsOncePerVersionAndFollowsItsImage) {
    auto texture = SolidTexture(8, 8, {1, 0, 0, 1});
    auto* image = UiRect("pic", {50, 50, 100, 100})->AddComponent<UI::Image>();
    image->SetSprite(Sprite::Create(texture));
    // Only the difference counts, as the renderer may have uploaded other textures before.
    const uint64_t before = textures().uploads();
    ExpectNear(At(Render(), 100, 100), {255, 0, 0}, 2, "first picture");
    Render();
    EXPECT_EQ(textures().uploads(), before + 1);
    // The texture object stays the same and only its image changes, so the cache has to notice the
    // new version and not just a new pointer.
    texture->SetImage(SolidTexture(8, 8, {0, 0, 1, 1})->image());
    ExpectNear(At(Render(), 100, 100), {0, 0, 255}, 2, "new version drawn");
    EXPECT_EQ(textures().uploads(), before + 2);
}

TEST_F(CacheTest, UploadsGoWhenTheirTextureDiesOrIdles) {
    auto kept = SolidTexture(4, 4, Color::white());
    auto dropped = SolidTexture(4, 4, Color::white());
    textures().Clear();
    ASSERT_NE(textures().Get(kept, 100), nullptr);
    ASSERT_NE(textures().Get(dropped, 100), nullptr);
    // The cache must not keep a texture alive. This one goes at the next sweep, one second after
    // its use, while the other stays until its idle time has run out.
    dropped.reset();
    textures().Sweep(101);
    EXPECT_EQ(textures().size(), 1u);
    // Half a second to either side of the limit, counted from the last use at 100, pins down when
    // an idle upload is freed.
    textures().Sweep(100 + SdlTextureCache::kIdleSeconds - 0.5);
    EXPECT_EQ(textures().size(), 1u);
    textures().Sweep(100 + SdlTextureCache::kIdleSeconds + 0.5);
    EXPECT_EQ(textures().size(), 0u);
    EXPECT_EQ(textures().Get(std::make_shared<Texture>("empty", Image()), 100), nullptr);
}

TEST_F(CacheTest, WhatAWholeScreenPictureHidesIsNeitherDrawnNorUploaded) {
    textures().Clear();
    WorldSprite(SolidTexture(8, 8, {1, 0, 0, 1}), {0, 0}, Color::white());
    auto* backdrop =
        UiRect("backdrop", {0, 0, float(kSize), float(kSize)})->AddComponent<UI::Image>();
    backdrop->SetSprite(Sprite::Create(SolidTexture(4, 4, {0, 1, 0, 1})));
    auto* badge = UiRect("badge", {10, 10, 20, 20})->AddComponent<UI::Image>();
    badge->SetSprite(Sprite::Create(SolidTexture(4, 4, {0, 0, 1, 0.5f})));
    const Image covered = Render();
    // The two entries are the backdrop and the badge.
    EXPECT_EQ(textures().size(), 2u) << "the world's sprite was left out";
    // The same picture drawn over everything gives the same pixels.
    backdrop->SetColor({1, 1, 1, 0.999f});
    Render();
    EXPECT_EQ(textures().size(), 3u);
    backdrop->SetColor(Color::white());
    EXPECT_TRUE(Render().rgba == covered.rgba);
    // Half-transparent blue over opaque green leaves about half of each: 0.5 x 255 rounds to 128.
    ExpectNear(At(covered, 20, 20), {0, 128, 128}, 2, "what is above the picture is drawn");
}

TEST_F(CacheTest, RenderedTextIsReusedAndDroppedWhenIdle) {
    SdlText& text = backend.renderer().text();
    SdlTextTextures& runs = text.textures();
    runs.Clear();
    const FontFace& face = text.fonts().Primary(false, false);
    const TextTexture a = runs.Get(face, 20, "score", 10);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_GT(a.width, 0);
    // A hit also renews the time of last use, so both runs below count as used at 11 and the sweep
    // is timed from there.
    EXPECT_EQ(runs.Get(face, 20, "score", 11).texture, a.texture);
    runs.Get(face, 24, "score", 11);
    EXPECT_EQ(runs.size(), 2u);
    runs.Sweep(11 + SdlTextTextures::kIdleSeconds + 0.5);
    EXPECT_EQ(runs.size(), 0u);
    EXPECT_EQ(runs.bytes(), 0u);
}

// One font per face moves between sizes; what it measures and draws at a size must be what a
// font opened at that size gives, whatever sizes it was at before.
TEST_F(CacheTest, AFontMovedBetweenSizesSetsTextAsOneOpenedAtThatSize) {
    SdlFontCache cache;
    const FontFace& regular = backend.renderer().text().fonts().Primary(false, false);
    const FontFace& bold = backend.renderer().text().fonts().Primary(true, false);
    const std::string text = "Best 1,234 Wg";
    // Reads a rendered surface row by row, since the pitch may be wider than the visible pixels.
    // The width is appended so that pictures of different shape never compare equal: 2 x 3 and 3 x
    // 2 hold the same number of pixels.
    auto pixels = [&](TTF_Font* font) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        std::vector<uint32_t> out;
        if (!s) return out;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        out.push_back(uint32_t(s->w));
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return out;
    };
    for (const FontFace* face : {&regular, &bold}) {
        // Goes up and down and comes back to 50 and 14, so anything left over from an earlier size
        // would show.
        for (int size : {50, 14, 73, 22, 50, 80, 14}) {
            SCOPED_TRACE(std::to_string(size) + (face == &bold ? " bold" : ""));
            TTF_Font* fresh = TTF_OpenFontIndex(face->path.c_str(), size, face->index);
            ASSERT_NE(fresh, nullptr);
            // A face without a bold file of its own gets its weight from the style, which the
            // comparison font needs as well.
            TTF_SetFontStyle(fresh, face->syntheticBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            int freshWidth = 0, h = 0;
            TTF_SizeUTF8(fresh, text.c_str(), &freshWidth, &h);
            // Asked before Get(), so the width cannot depend on Get() having already moved the
            // font to this size.
            EXPECT_EQ(cache.Width(*face, size, text), freshWidth);
            TTF_Font* moved = cache.Get(*face, size);
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(TTF_FontAscent(moved), TTF_FontAscent(fresh));
            EXPECT_EQ(TTF_FontLineSkip(moved), TTF_FontLineSkip(fresh));
            // Compared inside EXPECT_TRUE so that a failure does not print thousands of pixel
            // values.
            EXPECT_TRUE(pixels(moved) == pixels(fresh));
            TTF_CloseFont(fresh);
        }
    }
    EXPECT_LE(cache.size(), 2u) << "one font a face";
}

// The two lists run in parallel: offsets[i] is the byte at which points[i] starts in the text.
struct Utf8Case {
    const char* name;
    const char* text;
    std::vector<char32_t> points;
    std::vector<size_t> offsets;

    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesWithOffsetsAndReplacesBadBytes) {
    const auto decoded = DecodeUtf8(GetParam().text);
    // Has to stop the test on a mismatch, because the loop indexes the expected lists by the
    // decoded length.
    ASSERT_EQ(decoded.size(), GetParam().points.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_EQ(decoded[i].value, GetParam().points[i]) << i;
        EXPECT_EQ(decoded[i].offset, GetParam().offsets[i]) << i;
    }
}

// Valid characters advance by their own length, so the one after a two-byte character starts at
// offset 2. In malformed input each bad byte gives its own U+FFFD and decoding resumes at the next
// byte: the three bytes of the surrogate give three of them, at 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "ab", {'a', 'b'}, {0, 1}},
                      Utf8Case{"TwoAndThreeBytes", "\xC3\xA9\xE6\xBC\xA2", {0xE9, 0x6F22}, {0, 2}},
                      Utf8Case{"FourBytes", "\xF0\x9F\x8E\xB2!", {0x1F3B2, '!'}, {0, 4}},
                      Utf8Case{"StrayByte", "a\xFFz", {'a', 0xFFFD, 'z'}, {0, 1, 2}},
                      Utf8Case{"CutShort", "\xE6\xBC", {0xFFFD, 0xFFFD}, {0, 1}},
                      Utf8Case{"Overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}, {0, 1}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdltest
