#pragma once
// Glyphs of things in the game: boosters, rewards, records, modes and the tutorial hand.
#include "game/scene/art/GlyphPen.h"
#include "game/scene/art/IconKind.h"

// Draws `kind` when it is a game glyph; false for any other kind.
bool DrawGameGlyph(IconKind kind, GlyphPen& pen);
