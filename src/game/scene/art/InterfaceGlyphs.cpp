/*
 * Draws the interface icons with small functions in grid units and finds the one for a kind in a
 * table. Pictures are built from solid shapes, and holes are cut out of the ink already down, so
 * the order of calls within a function matters. A kind outside the table draws nothing and gives
 * false, which lets the caller try another set of glyphs.
 */
#include "game/scene/art/InterfaceGlyphs.h"

#include <cmath>
#include <utility>

namespace {

void Play(GlyphPen& g) {
    g.Ink(g.RoundedPolygon({{31, 13}, {87, 50}, {31, 87}}, 5.5f));
}

void Pause(GlyphPen& g) {
    g.Ink(g.Box(26, 20, 43, 80, 6));
    g.Ink(g.Box(57, 20, 74, 80, 6));
}

void Home(GlyphPen& g) {
    g.Ink(g.Box(64, 20, 75, 44, 2.5f));  // chimney
    g.Ink(g.RoundedPolygon({{50, 13}, {89, 48}, {11, 48}}, 5));
    g.Ink(g.Box(22, 40, 78, 85, {0, 0, 8, 8}));
    // The door runs one unit past the wall's lower edge at 85, so no thin line of ink is left
    // across its foot.
    g.Cut(g.Box(41, 59, 59, 86, {9, 9, 0, 0}));
}

void Replay(GlyphPen& g) {
    g.ArcArrow(50, 54, 29, 11, 240, -250, 20, 30);
}

void Back(GlyphPen& g) {
    g.Ink(g.Polyline({{60, 18}, {30, 50}, {60, 82}}, 14));
}

void Close(GlyphPen& g) {
    g.Ink(g.Line(24, 24, 76, 76, 14));
    g.Ink(g.Line(76, 24, 24, 76, 14));
}

void Check(GlyphPen& g) {
    g.Ink(g.Polyline({{18, 52}, {40, 73}, {82, 29}}, 14));
}

void Plus(GlyphPen& g) {
    g.Ink(g.Line(50, 18, 50, 82, 15));
    g.Ink(g.Line(18, 50, 82, 50, 15));
}

void Settings(GlyphPen& g) {
    for (int i = 0; i < 8; ++i) {
        // Each tooth is the top one turned about the centre in steps of 45 degrees. It spans y 8
        // to 30 while the disc's top is at 19, so 11 units stand out and the rest sinks into the
        // disc.
        g.Ink(g.Box(41, 8, 59, 30, 4).Rotated(i * 45.f, g.P(50, 50)));
    }
    g.Ink(g.Circle(50, 50, 31));
    g.Cut(g.Circle(50, 50, 13));
}

void Speaker(GlyphPen& g) {
    g.Ink(g.Box(12, 37, 32, 63, 5));
    g.Ink(g.RoundedPolygon({{27, 37}, {51, 17}, {51, 83}, {27, 63}}, 4));
}

void Sound(GlyphPen& g) {
    Speaker(g);
    g.Ink(g.Arc(52, 50, 15, 7.5f, -50, 100));
    g.Ink(g.Arc(52, 50, 29, 7.5f, -52, 104));
}

void SoundOff(GlyphPen& g) {
    Speaker(g);
    g.Ink(g.Line(63, 37, 87, 63, 9));
    g.Ink(g.Line(87, 37, 63, 63, 9));
}

void Note(GlyphPen& g) {
    g.Ink(g.Ellipse(31, 73, 13, 10).Rotated(-22, g.P(31, 73)));
    g.Ink(g.Ellipse(71, 65, 13, 10).Rotated(-22, g.P(71, 65)));
    // The stems start inside the slanted beam, so their square tops do not show.
    g.Ink(g.Box(37.5f, 22, 45, 73));
    g.Ink(g.Box(77.5f, 14, 85, 65));
    g.Ink(g.Polygon({{37.5f, 20}, {85, 10}, {85, 25}, {37.5f, 35}}));
}

void Music(GlyphPen& g) {
    Note(g);
}

void MusicOff(GlyphPen& g) {
    Note(g);
    // The wide cut comes first and the thinner stroke second, leaving a gap of (18 - 8.5) / 2 =
    // 4.75 units on each side of the slash; in the other order the cut would erase it.
    g.Cut(g.Line(14, 14, 86, 86, 18));
    g.Ink(g.Line(16, 16, 84, 84, 8.5f));
}

void Language(GlyphPen& g) {
    const float r = 36;
    g.Ink(g.Circle(50, 50, r).Outline(g.U(7)));
    g.Ink(g.Ellipse(50, 50, 15, r).Outline(g.U(6)));
    g.Ink(g.Line(50, 14, 50, 86, 6));
    g.Ink(g.Line(16, 50, 84, 50, 6));
    // Half the circle's width 18 units from its centre: sqrt(1296 - 324) is about 31.2, less 2 so
    // that the round ends stay within the ring's stroke.
    const float chord = std::sqrt(r * r - 18.f * 18.f) - 2;
    g.Ink(g.Line(50 - chord, 32, 50 + chord, 32, 5.5f));
    g.Ink(g.Line(50 - chord, 68, 50 + chord, 68, 5.5f));
}

void MoreGames(GlyphPen& g) {
    g.Ink(g.Box(16, 16, 46, 46, 9));
    g.Ink(g.Box(54, 16, 84, 46, 9));
    g.Ink(g.Box(16, 54, 46, 84, 9));
    g.Ink(g.Box(54, 54, 84, 84, 9));
}

void WatchAd(GlyphPen& g) {
    g.Ink(g.Box(10, 22, 90, 78, 13));
    // Sprocket holes along both edges of the film.
    for (int i = 0; i < 5; ++i) {
        const float x = 21 + i * 14.5f;
        g.Cut(g.Box(x - 3.5f, 27, x + 3.5f, 33, 1.5f));
        g.Cut(g.Box(x - 3.5f, 67, x + 3.5f, 73, 1.5f));
    }
    g.Cut(g.RoundedPolygon({{42, 38}, {62, 50}, {42, 62}}, 3));
}

void Mail(GlyphPen& g) {
    g.Ink(g.Box(12, 22, 88, 78, 9));
    g.Cut(g.Polyline({{20, 33}, {50, 55}, {80, 33}}, 7));
}

void Lock(GlyphPen& g) {
    g.Ink(g.Arc(50, 38, 17, 9, 180, 180));
    // The legs are as wide as the arc's stroke and centred on its ends at x 33 and 67. They
    // overlap the arc by a unit and run into the body, which starts at 46, so no seam shows.
    g.Ink(g.Box(28.5f, 37, 37.5f, 52));
    g.Ink(g.Box(62.5f, 37, 71.5f, 52));
    g.Ink(g.Box(20, 46, 80, 88, 10));
    g.Cut(g.Circle(50, 62, 7));
    g.Cut(g.Box(46.5f, 62, 53.5f, 76, 2.5f));
}

// Two sheets, the front one over the back.
void Copy(GlyphPen& g) {
    g.Ink(g.Box(34, 10, 86, 64, 9).Outline(g.U(8.5f)));
    // The cleared area is larger than the front sheet: it keeps the two outlines apart and removes
    // the part of the back sheet that would show through the front one.
    g.Cut(g.Box(9, 25, 74, 93, 14));
    g.Ink(g.Box(16, 33, 68, 87, 9).Outline(g.U(8.5f)));
}

// A page with lines of text: terms of use.
void Document(GlyphPen& g) {
    g.Ink(g.Box(22, 10, 78, 90, 9));
    g.Cut(g.Box(33, 28, 67, 35, 3));
    g.Cut(g.Box(33, 44, 67, 51, 3));
    g.Cut(g.Box(33, 60, 56, 67, 3));
}

// Opens a list below: a point downwards.
void Chevron(GlyphPen& g) {
    g.Ink(g.Polyline({{24, 36}, {50, 62}, {76, 36}}, 13));
}

using Glyph = void (*)(GlyphPen&);

constexpr std::pair<IconKind, Glyph> kGlyphs[] = {
    {IconKind::Play, Play},           {IconKind::Pause, Pause},
    {IconKind::Home, Home},           {IconKind::Replay, Replay},
    {IconKind::Back, Back},           {IconKind::Close, Close},
    {IconKind::Check, Check},         {IconKind::Plus, Plus},
    {IconKind::Settings, Settings},   {IconKind::Sound, Sound},
    {IconKind::SoundOff, SoundOff},   {IconKind::Music, Music},
    {IconKind::MusicOff, MusicOff},   {IconKind::Language, Language},
    {IconKind::MoreGames, MoreGames}, {IconKind::WatchAd, WatchAd},
    {IconKind::Mail, Mail},           {IconKind::Lock, Lock},
    {IconKind::Copy, Copy},
    {IconKind::Document, Document},   {IconKind::Chevron, Chevron},
};

}  // namespace

bool DrawInterfaceGlyph(IconKind kind, GlyphPen& g) {
    for (const auto& [k, draw] : kGlyphs) {
        if (k == kind) {
            draw(g);
            return true;
        }
    }
    return false;
}
