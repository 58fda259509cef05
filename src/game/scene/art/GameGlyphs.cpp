/*
 * Draws the game's own icons as flat silhouettes on a grid of about 100 units. A glyph function
 * adds shapes with Ink and takes pieces away with Cut, so the order of calls decides the result: a
 * cut affects what was inked before it. Pen methods take grid numbers, while points and lengths
 * given to a shape's own Rotated, Grown or Outline first pass through P or U. DrawGameGlyph finds
 * the function in kGlyphs by kind and reports whether there was one.
 */
#include "game/scene/art/GameGlyphs.h"

#include <cmath>
#include <utility>
#include <vector>

using platform::Vector2;

namespace {

void Trophy(GlyphPen& g) {
    // Handles first, so the cup covers their inner ends.
    g.Ink(g.Arc(29, 33, 12, 6.5f, 90, 180));
    g.Ink(g.Arc(71, 33, 12, 6.5f, 270, 180));
    std::vector<Vector2> cup = {{24, 14}, {76, 14}};
    // Thirteen points at 15 degree steps trace the lower half of an ellipse from (76, 22) through
    // (50, 56) to (24, 22); with the two rim corners they close the cup.
    for (int i = 0; i <= 12; ++i) {
        const float t = i * platform::Mathf::PI / 12;
        cup.push_back({50 + 26 * std::cos(t), 22 + 34 * std::sin(t)});
    }
    g.Ink(g.Polygon(cup));
    g.Ink(g.Box(44, 50, 56, 70));
    g.Ink(g.Box(32, 68, 68, 78, 3));
    g.Ink(g.Box(25, 78, 75, 88, 4));
    g.Cut(g.Star(50, 32, 11, 5, 5, 1));
}

void Chart(GlyphPen& g) {
    g.Ink(g.Box(16, 50, 34, 82, 5));
    g.Ink(g.Box(41, 32, 59, 82, 5));
    g.Ink(g.Box(66, 16, 84, 82, 5));
    g.Ink(g.Box(10, 84, 90, 90, 3));
}

void Crown(GlyphPen& g) {
    g.Ink(g.Polygon({{18, 70}, {13, 34}, {33, 50}, {50, 24}, {67, 50}, {87, 34}, {82, 70}}));
    g.Ink(g.Circle(13, 32, 6));
    g.Ink(g.Circle(50, 21, 6.5f));
    g.Ink(g.Circle(87, 32, 6));
    g.Ink(g.Box(18, 73, 82, 84, 4));
    g.Cut(g.Polygon({{50, 50}, {55, 58}, {50, 66}, {45, 58}}));
}

void Star(GlyphPen& g) {
    g.Ink(g.Star(50, 50, 42, 19, 5, 3));
}

void StarEmpty(GlyphPen& g) {
    g.Ink(g.Star(50, 50, 42, 19, 5, 3));
    // Removing the same star shrunk by 8 units leaves an outline that matches Star's outer edge.
    g.Cut(g.Star(50, 50, 42, 19, 5, 3).Grown(-g.U(8)));
}

void Hammer(GlyphPen& g) {
    // Handle up to the right, head across it at 45 degrees; the face end is the heavier one.
    g.Ink(g.Line(21.5f, 80, 53.5f, 48, 12));
    const float cx = 59.5f, cy = 38;
    // The head's parts are laid out upright and turned about this one point, so they stay in line.
    // Before the turn the head ends at cx + 12 and the heavy face starts at cx + 14, which leaves
    // a 2-unit groove.
    const platform::Vector2 head = g.P(cx, cy);
    g.Ink(g.Box(cx - 12, cy - 12, cx + 12, cy + 12, 3).Rotated(45, head));  // collar
    g.Ink(g.Box(cx - 28, cy - 9, cx + 12, cy + 9, {9, 2, 2, 9}).Rotated(45, head));
    g.Ink(g.Box(cx + 14, cy - 13, cx + 27, cy + 13, 4).Rotated(45, head));
}

void Undo(GlyphPen& g) {
    // The arc runs between (56, 33) and (56, 73), 20 units above and below its centre, and the two
    // lines start at those ends with the same width to continue the stroke.
    g.Ink(g.Arc(56, 53, 20, 11, -90, 180));
    g.Ink(g.Line(56, 73, 36, 73, 11));
    g.Ink(g.Line(56, 33, 38, 33, 11));
    g.ArrowHead(12, 33, 180, 28, 34);
}

void Rotate(GlyphPen& g) {
    g.ArcArrow(50, 54, 30, 10, 300, 250, 19, 28);
    // A small L piece inside the turn.
    g.Ink(g.Box(38, 40, 49, 51, 2.5f));
    g.Ink(g.Box(38, 53, 49, 64, 2.5f));
    g.Ink(g.Box(51, 53, 62, 64, 2.5f));
}

void Remove(GlyphPen& g) {
    g.Ink(g.Arc(50, 24, 9, 6, 180, 180));
    g.Ink(g.Box(16, 22, 84, 32, 4));
    g.Ink(g.RoundedPolygon({{23, 36}, {77, 36}, {71, 88}, {29, 88}}, 6));
    for (float x : {39.f, 50.f, 61.f}) g.Cut(g.Line(x, 46, x, 78, 5.5f));
}

void Bomb(GlyphPen& g) {
    const platform::Vector2 cap = g.P(64, 35);
    g.Ink(g.Box(56, 29, 72, 41, 2.5f).Rotated(-45, cap));
    g.Ink(g.Polyline({{67, 31}, {72, 23}, {79, 21}, {82, 15}}, 5));
    g.Ink(g.Circle(45, 59, 29));
    g.Cut(g.Ellipse(33, 48, 7, 4).Rotated(-40, g.P(33, 48)));
    g.Ink(g.Star(84, 13, 10, 4, 5, 0.6f));
}

void Clock(GlyphPen& g) {
    g.Ink(g.Circle(50, 50, 38).Outline(g.U(9)));
    g.Ink(g.Line(50, 50, 50, 27, 8));
    g.Ink(g.Line(50, 50, 65, 59, 8));
    for (int i = 0; i < 4; ++i) {
        // One mark near the top is turned by 0, 90, 180 and 270 degrees about the centre.
        g.Ink(g.Circle(50, 22, 3).Rotated(90.f * i, g.P(50, 50)));
    }
}

void Hourglass(GlyphPen& g) {
    g.Ink(g.Box(20, 10, 80, 20, 4));
    g.Ink(g.Box(20, 80, 80, 90, 4));
    g.Ink(g.Polygon({{28, 20},
                     {72, 20},
                     {72, 25},
                     {55, 50},
                     {72, 75},
                     {72, 80},
                     {28, 80},
                     {28, 75},
                     {45, 50},
                     {28, 25}})
              .Outline(g.U(6)));
    g.Ink(g.Polygon({{38, 30}, {62, 30}, {50, 45}}));
    g.Ink(g.Polygon({{50, 58}, {64, 75}, {36, 75}}));
}

// Three blocks of a piece: the classic mode.
void Blocks(GlyphPen& g) {
    g.Ink(g.Box(14, 14, 47, 47, 7));
    g.Ink(g.Box(14, 53, 47, 86, 7));
    g.Ink(g.Box(53, 53, 86, 86, 7));
}

void HandPointer(GlyphPen& g) {
    g.Ink(g.Line(42, 14, 42, 52, 15));  // index finger
    g.Ink(g.Line(54, 47, 54, 55, 13));
    g.Ink(g.Line(65, 49, 65, 57, 12.5f));
    g.Ink(g.Line(75.5f, 52, 75.5f, 60, 11.5f));
    g.Ink(g.Line(21, 53, 34, 68, 13));  // thumb
    g.Ink(g.Box(32, 48, 82, 80, {4, 8, 16, 14}));
    g.Ink(g.Box(40, 80, 78, 90, 3));  // cuff
    // Palm and cuff meet at 80, so removing the strip from 76 to 80 is what parts them.
    g.Cut(g.Box(38, 76, 80, 80));
    // Creases between the fingers give the silhouette its shape.
    g.Cut(g.Line(48.5f, 44, 48.5f, 58, 2));
    g.Cut(g.Line(59.5f, 47, 59.5f, 59, 2));
    g.Cut(g.Line(70.5f, 50, 70.5f, 61, 2));
}

// A page of a calendar: its binding rings, its header and the day's square marked.
void Calendar(GlyphPen& g) {
    g.Ink(g.Box(12, 20, 88, 90, 10));
    g.Cut(g.Box(20, 40, 80, 82, 4));
    g.Ink(g.Box(29, 9, 39, 29, 4));
    g.Ink(g.Box(61, 9, 71, 29, 4));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns start at 26, 44 and 62 and rows at 46 and 64; with 12-unit squares this
            // stays inside the opening cut above. The last square spans 62 to 74 by 64 to 76,
            // around the cut that marks the day.
            const float x = 26 + col * 18.f, y = 46 + row * 18.f;
            g.Ink(g.Box(x, y, x + 12, y + 12, 2.5f));
        }
    }
    g.Cut(g.Box(63.5f, 65.5f, 72.5f, 74.5f, 1.5f));  // today
}

// A light bulb: the glass, its neck and the screw base.
void Bulb(GlyphPen& g) {
    g.Ink(g.Circle(50, 40, 28));
    g.Ink(g.RoundedPolygon({{34, 52}, {66, 52}, {61, 70}, {39, 70}}, 3));
    g.Cut(g.Arc(50, 40, 17, 6, 200, 70));  // the shine
    g.Ink(g.Box(37, 73, 63, 80, 3));
    g.Ink(g.Box(40, 83, 60, 90, 3.5f));
}

using Glyph = void (*)(GlyphPen&);

// A kind needs a row here to be drawn; the search is linear and the order of the rows has no
// effect, as no kind appears twice.
constexpr std::pair<IconKind, Glyph> kGlyphs[] = {
    {IconKind::Trophy, Trophy},
    {IconKind::Chart, Chart},
    {IconKind::Crown, Crown},
    {IconKind::Star, Star},
    {IconKind::StarEmpty, StarEmpty},
    {IconKind::Hammer, Hammer},
    {IconKind::Undo, Undo},
    {IconKind::Rotate, Rotate},
    {IconKind::Remove, Remove},
    {IconKind::Bomb, Bomb},
    {IconKind::Clock, Clock},
    {IconKind::Hourglass, Hourglass},
    {IconKind::HandPointer, HandPointer},
    {IconKind::Calendar, Calendar},
    {IconKind::Bulb, Bulb},
    {IconKind::Blocks, Blocks},
};

}  // namespace

bool DrawGameGlyph(IconKind kind, GlyphPen& g) {
    for (const auto& [k, draw] : kGlyphs) {
        if (k == kind) {
            draw(g);
            return true;
        }
    }
    // Nothing has been drawn at this point, so the caller can still try another source for the
    // kind.
    return false;
}
