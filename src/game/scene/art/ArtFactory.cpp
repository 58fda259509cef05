/*
 * Routes picture requests to the painter classes that draw them, adding nothing apart from looking
 * up a template's colour. A painter is built as a temporary for a single call and handed theme_,
 * so the palette is the one piece of state they share, and no picture is kept here. Asking twice
 * therefore draws twice, and a caller that shows a picture often should hold on to it. Since
 * nothing is stored, requests can come in any order.
 */
#include "game/scene/art/ArtFactory.h"

#include "game/scene/art/BlockArt.h"
#include "game/scene/art/ButtonArt.h"
#include "game/scene/art/EffectArt.h"
#include "game/scene/art/IconArt.h"
#include "game/scene/art/PanelArt.h"

using platform::Color;
using platform::Image;

Image ArtFactory::Block(Color color, int size) const {
    // The painter refers to theme_ instead of copying it, which works because it is gone by the
    // end of this statement while the factory still stands; a painter kept longer must not outlive
    // the factory.
    return BlockArt(theme_).Block(color, size);
}

Image ArtFactory::TemplateBlock(int pieceId, int size) const {
    // The id is resolved to a colour here, so below this point a template's block is drawn like
    // any other colour.
    return BlockArt(theme_).Block(theme_.BlockColor(pieceId), size);
}

Image ArtFactory::GreyBlock(int size) const {
    return BlockArt(theme_).GreyBlock(size);
}

Image ArtFactory::LitBlock(Color color, int size) const {
    return BlockArt(theme_).LitBlock(color, size);
}

Image ArtFactory::EmptyCell(int size) const {
    return BlockArt(theme_).EmptyCell(size);
}

Image ArtFactory::LineHighlight(int size) const {
    return BlockArt(theme_).LineHighlight(size);
}

Image ArtFactory::GhostFrame(int size) const {
    return BlockArt(theme_).GhostFrame(size);
}

Image ArtFactory::HintOverlay(int size) const {
    return BlockArt(theme_).HintOverlay(size);
}

Image ArtFactory::BombItem(int size) const {
    return BlockArt(theme_).BombItem(size);
}

int ArtFactory::ShadowPad(int width, int height) {
    // Static because the padding follows from the size alone, so layout code can ask for it
    // without a factory or a theme.
    return PanelArt::ShadowPad(width, height);
}

Image ArtFactory::Background(int width, int height) const {
    return PanelArt(theme_).Background(width, height);
}

Image ArtFactory::BoardPanel(int width, int height) const {
    return PanelArt(theme_).BoardPanel(width, height);
}

Image ArtFactory::PopupPanel(int width, int height) const {
    return PanelArt(theme_).PopupPanel(width, height);
}

Image ArtFactory::Ribbon(int width, int height) const {
    return PanelArt(theme_).Ribbon(width, height);
}

Image ArtFactory::NoticeStrip(int width, int height) const {
    return PanelArt(theme_).NoticeStrip(width, height);
}

Image ArtFactory::ProgressTrack(int width, int height) const {
    return PanelArt(theme_).ProgressTrack(width, height);
}

Image ArtFactory::ProgressFill(int width, int height) const {
    return PanelArt(theme_).ProgressFill(width, height);
}

Image ArtFactory::Badge(int size) const {
    return PanelArt(theme_).Badge(size);
}

Image ArtFactory::Button(ButtonStyle style, int width, int height) const {
    return ButtonArt(theme_).Button(style, width, height);
}

Image ArtFactory::RoundButton(ButtonStyle style, int size) const {
    return ButtonArt(theme_).RoundButton(style, size);
}

Image ArtFactory::Icon(IconKind kind, int size) {
    return IconArt::Icon(kind, size);
}

Image ArtFactory::IconWithShadow(IconKind kind, int size) {
    return IconArt::IconWithShadow(kind, size);
}

Image ArtFactory::Particle(int size) const {
    return EffectArt(theme_).Particle(size);
}

Image ArtFactory::Sparkle(int size) const {
    return EffectArt(theme_).Sparkle(size);
}

Image ArtFactory::CountdownRing(int size) const {
    return EffectArt(theme_).CountdownRing(size);
}

Image ArtFactory::CountdownTrack(int size) const {
    return EffectArt(theme_).CountdownTrack(size);
}
