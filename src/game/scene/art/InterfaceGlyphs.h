#pragma once
// Glyphs of the interface's own controls: navigation, switches, settings.
#include "game/scene/art/GlyphPen.h"
#include "game/scene/art/IconKind.h"

// Draws `kind` when it is an interface glyph; false for any other kind.
bool DrawInterfaceGlyph(IconKind kind, GlyphPen& pen);
