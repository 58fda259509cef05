#pragma once
// The one place the scene asks for pictures. Every picture is drawn at the pixel size it will be
// shown at, from the theme's palette, so the game stays crisp at any window size. Drawing is
// deterministic: the same request gives the same pixels.
#include "game/scene/art/ButtonStyle.h"
#include "game/scene/art/IconKind.h"
#include "game/scene/art/Theme.h"
#include "platform/engine/Image.h"

class ArtFactory {
  public:
    explicit ArtFactory(Theme theme = {}) : theme_(theme) {}

    const Theme& theme() const { return theme_; }

    // Board and pieces (square, `size` a side, tiling on a grid of that pitch).
    platform::Image Block(platform::Color color, int size) const;
    platform::Image TemplateBlock(int pieceId, int size) const;
    platform::Image GreyBlock(int size) const;
    platform::Image LitBlock(platform::Color color, int size) const;
    platform::Image EmptyCell(int size) const;
    platform::Image LineHighlight(int size) const;
    platform::Image GhostFrame(int size) const;
    platform::Image HintOverlay(int size) const;
    platform::Image BombItem(int size) const;

    // Surfaces. Pictures with a shadow inset their surface by ShadowPad.
    static int ShadowPad(int width, int height);
    platform::Image Background(int width, int height) const;
    platform::Image BoardPanel(int width, int height) const;
    platform::Image PopupPanel(int width, int height) const;
    platform::Image Ribbon(int width, int height) const;
    platform::Image NoticeStrip(int width, int height) const;
    platform::Image ProgressTrack(int width, int height) const;
    platform::Image ProgressFill(int width, int height) const;
    platform::Image Badge(int size) const;

    platform::Image Button(ButtonStyle style, int width, int height) const;
    platform::Image RoundButton(ButtonStyle style, int size) const;

    static platform::Image Icon(IconKind kind, int size);
    static platform::Image IconWithShadow(IconKind kind, int size);

    platform::Image Particle(int size) const;
    platform::Image Sparkle(int size) const;
    platform::Image CountdownRing(int size) const;
    platform::Image CountdownTrack(int size) const;

  private:
    Theme theme_;
};
