/*
 * Draws the game's pictures onto one large sheet, both singly and put together as screens, and
 * writes a picture to a PNG file. RenderArtSheet takes a background as its canvas and passes one
 * Painter over it to the section functions. Sections in the main column return the height they
 * used, from which the next position is worked out; others stand at fixed places beside them.
 * Later drawing covers earlier drawing, so the order of calls within a section matters. The
 * stb_image_write implementation is compiled here and may be in only one source file of a program.
 */
#include "ArtSheet.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include "platform/engine/Painter.h"

using platform::Color;
using platform::Image;
using platform::Painter;
using platform::Rect;

namespace {

// Labels in a small built-in bitmap font, drawn as the quads it produces.
void Label(Painter& p, float x, float y, const std::string& text, float scale = 2.f,
           Color color = Color(1, 1, 1, 0.8f)) {
    // Room for 31 quads of 64 bytes per character and one more: ten characters get 20064 bytes,
    // enough for 313 quads. The library stops early when the buffer is full, which would cut the
    // label short.
    std::vector<char> buffer(text.size() * 2000 + 64);
    // The library takes a non-const char pointer and reads up to a zero byte, so the text is
    // copied and ended by hand.
    std::vector<char> chars(text.begin(), text.end());
    chars.push_back('\0');
    const int quads = stb_easy_font_print(0, 0, chars.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    for (int q = 0; q < quads; ++q) {
        // A quad is four vertices of 16 bytes: x, y, z and a packed colour. Entries 0 and 1 are
        // therefore the first corner, and 8 and 9 the third, which lies opposite. Copying the
        // bytes avoids reading a char buffer through a float pointer.
        float v[16];
        std::memcpy(v, buffer.data() + q * 64, sizeof(v));
        const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];
        p.FillRect({x + x0 * scale, y + y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale}, color);
    }
}

void Blit(Painter& p, const Image& image, float x, float y) {
    // The casts drop the fraction, so pictures land on whole pixels: 12.7 becomes 12.
    p.Blit(image, static_cast<int>(x), static_cast<int>(y));
}

// A board as the play screen shows it: panel, recessed cells, pieces, a line about to clear,
// a hint, a bomb and greyed cells.
float BoardSection(Painter& p, const ArtFactory& art, float x, float y) {
    const int cell = 44;
    const int pad = 16;
    const int side = cell * 10 + 2 * pad;
    const int shadow = ArtFactory::ShadowPad(side, side);
    // The panel picture includes its shadow, so it is asked for larger by the shadow on each side
    // and moved up and left by as much. The cells can then be placed from x and y alone.
    Blit(p, art.BoardPanel(side + 2 * shadow, side + 2 * shadow), x - shadow, y - shadow);
    const Image empty = art.EmptyCell(cell);
    const Image highlight = art.LineHighlight(cell);
    const Image hint = art.HintOverlay(cell);
    const Image grey = art.GreyBlock(cell);
    // A to F pick templates 0 to 5, G is a grey block, H the hint, 1 the bomb, and a dot leaves
    // the cell empty. Each string needs ten characters, as the loop reads ten columns.
    const char* rows[10] = {
        "..........", ".AA.......", ".AA..E....", "....EEE...", "......H...",
        "CCCCCCCC..", "........DD", "..GG....D.", "BBB.FF..DG", "B...F.1.GG",
    };
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const float cx = x + pad + c * cell, cy = y + pad + r * cell;
            Blit(p, empty, cx, cy);
            const char k = rows[r][c];
            if (k >= 'A' && k <= 'F') Blit(p, art.TemplateBlock(k - 'A', cell), cx, cy);
            if (k == 'G') Blit(p, grey, cx, cy);
            if (k == '1') Blit(p, art.BombItem(cell), cx, cy);
            if (k == 'H') Blit(p, hint, cx, cy);
            // Row 5 would be completed by the dragged piece: lit blocks under the glow.
            if (r == 5) {
                if (k != 'C') Blit(p, art.Block(art.theme().BlockColor(6), cell), cx, cy);
                Blit(p,
                     art.LitBlock(k == 'C' ? art.theme().BlockColor(2) : art.theme().BlockColor(6),
                                  cell),
                     cx, cy);
                Blit(p, highlight, cx, cy);
            }
        }
    }
    // The tray below the board.
    const float ty = y + side + 24;
    const int small = 30;
    const int shapes[3][3][3] = {{{1, 1, 1}, {1, 0, 0}, {0, 0, 0}},
                                 {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
                                 {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}}};
    for (int s = 0; s < 3; ++s) {
        // The first two pieces use templates 7 and 10, the third is grey.
        const Image block = s == 2 ? art.GreyBlock(small) : art.TemplateBlock(7 + s * 3, small);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (shapes[s][r][c]) Blit(p, block, x + 40 + s * 170 + c * small, ty + r * small);
            }
        }
    }
    // Board, gap and three tray rows: 472 + 24 + 90 = 586.
    return side + 24 + 3 * small;
}

float BlockRow(Painter& p, const ArtFactory& art, float x, float y) {
    const Theme& t = art.theme();
    const int big = 96;
    for (size_t i = 0; i < t.blockCycle.size(); ++i) {
        Blit(p, art.Block(t.blockCycle[i], big), x + i * (big + 8), y);
    }
    // Grey and lit blocks stand in slots 8 and 9, so a colour cycle of more than eight would run
    // into them.
    Blit(p, art.GreyBlock(big), x + 8 * (big + 8), y);
    Blit(p, art.LitBlock(t.blockCycle[0], big), x + 9 * (big + 8), y);
    Label(p, x, y + big + 6, "blocks 96px: cycle, grey, lit");
    const float y2 = y + big + 34;
    for (int id = 0; id < Theme::TEMPLATE_COUNT; ++id) {
        Blit(p, art.TemplateBlock(id, 40), x + id * 44, y2);
    }
    // The number in this text is written by hand and does not follow TEMPLATE_COUNT.
    Label(p, x, y2 + 46, "19 template blocks 40px");
    const float y3 = y2 + 72;
    const int cells[] = {128, 64, 32, 20};
    float cx = x;
    for (int s : cells) {
        Blit(p, art.EmptyCell(s), cx, y3);
        Blit(p, art.Block(t.blockCycle[3], s), cx + s, y3);
        // Highlight and hint are see-through, so each gets an empty cell below it to show its real
        // effect.
        Blit(p, art.EmptyCell(s), cx + 2 * s, y3);
        Blit(p, art.LineHighlight(s), cx + 2 * s, y3);
        Blit(p, art.EmptyCell(s), cx + 3 * s, y3);
        Blit(p, art.HintOverlay(s), cx + 3 * s, y3);
        Blit(p, art.BombItem(s), cx + 4 * s, y3);
        // Five pictures and a gap: the group at 128 takes 664 pixels, the one at 64 takes 344.
        cx += 5 * s + 24;
    }
    Label(p, x, y3 + 134, "cell, block, highlight, hint, bomb at 128/64/32/20");
    // The labels and gaps above put y3 at y + 202, so the row reports 362. The 160 covers the
    // tallest cell, 128, and the label under it.
    return y3 + 160 - y;
}

float IconGrid(Painter& p, float x, float y, int size, int perRow) {
    int i = 0;
    for (IconKind kind : AllIconKinds()) {
        const int column = i % perRow, row = i / perRow;
        const float ix = x + column * (size + 40), iy = y + row * (size + 34);
        // A faint plate two pixels larger than the icon on each side shows where the picture ends,
        // so an off-centre glyph stands out.
        p.FillRect({ix - 2, iy - 2, size + 4.f, size + 4.f}, Color(1, 1, 1, 0.05f));
        Blit(p, ArtFactory::Icon(kind, size), ix, iy);
        Label(p, ix, iy + size + 6, std::string(IconName(kind)), 1.6f);
        ++i;
    }
    // Rounds up so that a part-filled last row counts in full: 25 icons at 11 per row give 35 / 11
    // = 3. perRow must be above zero.
    const int rows = (i + perRow - 1) / perRow;
    return rows * (size + 34.f);
}

float ButtonRow(Painter& p, const ArtFactory& art, float x, float y) {
    const ButtonStyle styles[] = {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Accent,
                                  ButtonStyle::Disabled};
    const IconKind icons[] = {IconKind::Play, IconKind::Home, IconKind::WatchAd, IconKind::Lock};
    const int w = 300, h = 110;
    for (int i = 0; i < 4; ++i) {
        const float bx = x + i * (w + 20);
        Blit(p, art.Button(styles[i], w, h), bx, y);
        // Half the icon's 64 is taken off the button's centre, giving bx + 118. The other icons
        // here are centred across in the same way, so an icon's size and its offset must change
        // together.
        Blit(p, ArtFactory::IconWithShadow(icons[i], 64), bx + w / 2.f - 32, y + 14);
    }
    const IconKind round[] = {IconKind::Settings, IconKind::Sound,  IconKind::Music,
                              IconKind::Trophy,   IconKind::Chart,  IconKind::MoreGames,
                              IconKind::Close,    IconKind::Replay, IconKind::Pause};
    const float ry = y + h + 20;
    const int rs = 104;
    for (int i = 0; i < 9; ++i) {
        // Index 6 is Close in the list above, the one round button drawn in the primary style.
        // Reordering the list moves that style to another icon.
        const ButtonStyle style = i == 6 ? ButtonStyle::Primary : ButtonStyle::Round;
        const float bx = x + i * (rs + 16);
        Blit(p, art.RoundButton(style, rs), bx, ry);
        Blit(p, ArtFactory::IconWithShadow(round[i], 56), bx + rs / 2.f - 28, ry + 16);
    }
    // Booster buttons with their count badges.
    const IconKind boosters[] = {IconKind::Hammer, IconKind::Undo, IconKind::Rotate,
                                 IconKind::Remove};
    const float by = ry + rs + 20;
    for (int i = 0; i < 4; ++i) {
        const float bx = x + i * (rs + 40);
        Blit(p, art.RoundButton(ButtonStyle::Secondary, rs), bx, by);
        Blit(p, ArtFactory::IconWithShadow(boosters[i], 56), bx + rs / 2.f - 28, by + 16);
        // At 70 across and 40 wide, the badge ends 6 pixels beyond the button's 104, and it rises
        // 6 above it.
        Blit(p, art.Badge(40), bx + rs - 34, by - 6);
    }
    return by + rs - y;
}

float PopupSection(Painter& p, const ArtFactory& art, float x, float y) {
    const int w = 560, h = 420;
    // The dimmed game behind an open popup.
    p.FillRect({x - 20, y - 20, w + 40.f, h + 80.f}, art.theme().dim);
    Blit(p, art.PopupPanel(w, h), x, y + 30);
    // Twenty pixels wider than the panel on each side and 40 above its top, so it seems to wrap
    // round it.
    Blit(p, art.Ribbon(w + 40, 110), x - 20, y - 10);
    Blit(p, ArtFactory::Icon(IconKind::Crown, 64), x + w / 2.f - 32, y + 6);
    const Image star = ArtFactory::Icon(IconKind::Star, 72);
    const Image empty = ArtFactory::Icon(IconKind::StarEmpty, 72);
    for (int i = 0; i < 3; ++i) {
        // Works on a fresh copy each time. Tinting the shared star directly would darken its blue
        // again in the second round.
        Image s = i < 2 ? star : empty;
        for (size_t k = 0; k < s.rgba.size(); k += 4) {
            // The glyph is white, so cutting blue to a quarter, 255 to 63, turns it gold. The
            // empty star keeps blue at 229 and drops red and green to 180, a pale blue. Alpha is
            // left alone, so the edges stay smooth.
            s.rgba[k + 2] = static_cast<uint8_t>(s.rgba[k + 2] * (i < 2 ? 0.25f : 0.9f));
            if (i == 2) s.rgba[k] = s.rgba[k + 1] = 180;
        }
        Blit(p, s, x + w / 2.f - 130 + i * 96, y + 140);
    }
    Blit(p, art.ProgressTrack(400, 40), x + 80, y + 240);
    // Drawn over the track from the same corner with a smaller width, 260 of 400, which shows the
    // bar 65 percent full.
    Blit(p, art.ProgressFill(260, 40), x + 80, y + 240);
    Blit(p, art.Button(ButtonStyle::Primary, 240, 96), x + 30, y + 310);
    Blit(p, art.Button(ButtonStyle::Accent, 240, 96), x + w - 270, y + 310);
    Blit(p, ArtFactory::IconWithShadow(IconKind::Replay, 56), x + 150 - 28, y + 322);
    Blit(p, ArtFactory::IconWithShadow(IconKind::WatchAd, 56), x + w - 150 - 28, y + 322);
    return h + 60;
}

float MiscRow(Painter& p, const ArtFactory& art, float x, float y) {
    Blit(p, art.NoticeStrip(620, 90), x, y);
    Label(p, x + 250, y + 35, "Excellent!", 3.f, art.theme().textPraise);
    Blit(p, art.CountdownTrack(140), x + 660, y - 20);
    // A ring three quarters full, as the radial fill would show it.
    Image ring = art.CountdownRing(140);
    for (int py = 0; py < ring.height; ++py) {
        for (int px = 0; px < ring.width; ++px) {
            // With the arguments swapped and y negated, the angle is 0 at the top and grows
            // clockwise. Pixel (30, 30) gives -45 degrees and is cleared; (100, 30) gives a
            // positive angle and stays. The 0.5 measures from pixel centres, and 70 is half the
            // ring's size, so both must change together.
            const float a = std::atan2(px - 70.f + 0.5f, -(py - 70.f + 0.5f));
            if (a < 0 && a > -platform::Mathf::PI / 2) ring.Pixel(px, py)[3] = 0;
        }
    }
    // Placed exactly over the track, which shows through in the quarter just cleared.
    Blit(p, ring, x + 660, y - 20);
    Blit(p, ArtFactory::Icon(IconKind::Clock, 56), x + 702, y + 22);
    Blit(p, art.Particle(64), x + 830, y);
    Blit(p, art.Particle(24), x + 910, y + 20);
    Blit(p, art.Sparkle(80), x + 950, y - 8);
    Blit(p, art.Badge(56), x + 1050, y + 4);
    Blit(p, art.ProgressTrack(300, 28), x + 1130, y + 20);
    Blit(p, art.ProgressFill(180, 28), x + 1130, y + 20);
    return 140;
}

// A whole play screen at phone size, to judge the pieces together.
void PlayScreen(Painter& p, const ArtFactory& art, float x, float y) {
    const int w = 540, h = 960;
    Blit(p, art.Background(w, h), x, y);
    Blit(p, art.RoundButton(ButtonStyle::Round, 72), x + 16, y + 20);
    Blit(p, ArtFactory::IconWithShadow(IconKind::Pause, 40), x + 32, y + 30);
    Blit(p, art.RoundButton(ButtonStyle::Round, 72), x + w - 88, y + 20);
    Blit(p, ArtFactory::IconWithShadow(IconKind::Settings, 40), x + w - 72, y + 30);
    Blit(p, ArtFactory::Icon(IconKind::Crown, 36), x + w / 2.f - 70, y + 30);
    Label(p, x + w / 2.f - 28, y + 38, "2840", 3.f, art.theme().textAccent);
    Label(p, x + w / 2.f - 60, y + 90, "1265", 7.f, art.theme().textPrimary);
    const int cell = 48, pad = 12, side = cell * 10 + 2 * pad;
    const int shadow = ArtFactory::ShadowPad(side, side);
    // The board is 48 * 10 + 24 = 504 wide, which leaves 18 pixels on each side of the 540.
    const float bx = x + (w - side) / 2.f, by = y + 190;
    Blit(p, art.BoardPanel(side + 2 * shadow, side + 2 * shadow), bx - shadow, by - shadow);
    const Image empty = art.EmptyCell(cell);
    const char* rows[10] = {
        "..........", "..........", "......B...", "....BBB...", "..........",
        "A.......EE", "AA....CCEE", "AAF..CC.DD", "FFF.GGGGDD", "F...GGGGDD",
    };
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const float cx = bx + pad + c * cell, cy = by + pad + r * cell;
            Blit(p, empty, cx, cy);
            const char k = rows[r][c];
            // A letter gives the template directly, A for 0 up to G for 6. Whatever is not a dot
            // is taken as a letter, so other marks would give a wrong id.
            if (k != '.') Blit(p, art.TemplateBlock(k - 'A', cell), cx, cy);
        }
    }
    // The tray, and a piece being dragged with its half-transparent preview on the board.
    const int tc = 28;
    const Image red = art.TemplateBlock(0, tc), teal = art.TemplateBlock(6, tc);
    for (int i = 0; i < 3; ++i) Blit(p, red, x + 70 + i * tc, y + 745);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) Blit(p, teal, x + 240 + i * tc, y + 735 + j * tc);
    }
    const Image dragged = art.TemplateBlock(3, cell);
    for (int i = 0; i < 3; ++i) {
        // Calls the painter directly because the helper above has no opacity. The preview covers
        // columns 1 to 3 of row 4, which the picture above leaves empty.
        p.Blit(dragged, static_cast<int>(bx + pad + (1 + i) * cell),
               static_cast<int>(by + pad + 4 * cell), 0.5f);
        Blit(p, dragged, x + 370 + i * cell, by + side + 36);
    }
    const IconKind boosters[] = {IconKind::Hammer, IconKind::Undo, IconKind::Rotate,
                                 IconKind::Remove};
    for (int i = 0; i < 4; ++i) {
        const float cx = x + 45 + i * 120;
        Blit(p, art.RoundButton(ButtonStyle::Secondary, 88), cx, y + 850);
        Blit(p, ArtFactory::IconWithShadow(boosters[i], 48), cx + 20, y + 862);
        Blit(p, art.Badge(34), cx + 60, y + 846);
        Label(p, cx + 72, y + 855, std::to_string(i + 1), 2.f, Color::white());
    }
    // Drawn after the board and its pieces so that it lies across them, with the praise on top.
    Blit(p, art.NoticeStrip(w, 80), x, by + 180);
    Label(p, x + w / 2.f - 75, by + 205, "Great!", 5.f, art.theme().textPraise);
}

}  // namespace

Image RenderArtSheet(const ArtFactory& art) {
    const int width = 2230, height = 2300;
    // The background is the canvas itself and its size is fixed. The sheet does not grow with its
    // contents, so a longer icon list or a taller section may need a larger height here.
    Image sheet = art.Background(width, height);
    Painter p(sheet);
    float y = 30;
    y += BlockRow(p, art, 30, y) + 30;
    // Kept because y moves on below, while the popup, ribbon and buttons beside the board are all
    // placed from its top.
    const float boardTop = y;
    const float boardHeight = BoardSection(p, art, 40, y);
    PopupSection(p, art, 640, boardTop + 30);
    Blit(p, art.Ribbon(380, 80), 1240, boardTop + 10);
    Blit(p, art.PopupPanel(320, 180), 1270, boardTop + 110);
    Blit(p, art.Button(ButtonStyle::Primary, 360, 120), 1245, boardTop + 320);
    Blit(p, ArtFactory::IconWithShadow(IconKind::Play, 72), 1245 + 180 - 36, boardTop + 335);
    Blit(p, art.Button(ButtonStyle::Secondary, 220, 80), 1315, boardTop + 460);
    y += boardHeight + 50;
    y += ButtonRow(p, art, 30, y) + 50;
    // Starts 20 lower because the countdown ring in this row is drawn 20 above the position given.
    y += MiscRow(p, art, 30, y + 20) + 30;
    // Stands in a column of its own on the right, x = 1660 to 2200, so it takes no part in the
    // running y.
    PlayScreen(p, art, 1660, 40);
    Label(p, 30, y, "icons 96px", 2.f);
    y += 30;
    y += IconGrid(p, 30, y, 96, 11) + 10;
    Label(p, 30, y, "icons 32px", 2.f);
    IconGrid(p, 30, y + 30, 32, 20);
    return sheet;
}

bool WritePng(const Image& image, const std::string& path) {
    // Four channels per pixel and width * 4 bytes per row, so the rows must be packed without
    // gaps. The library returns 0 on failure, for instance when the file cannot be opened, and the
    // caller then gets false.
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}
