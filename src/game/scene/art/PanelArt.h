#pragma once
// Large surfaces: the screen backdrop, the board panel, popup cards and their ribbon, the notice
// strip, progress bars and the badge. Pictures with a soft shadow keep it inside the requested
// size: the surface itself is inset by ShadowPad on every side.
#include "game/scene/art/Theme.h"
#include "platform/engine/Image.h"

class PanelArt {
  public:
    explicit PanelArt(const Theme& theme) : theme_(theme) {}

    // Pixels between the edge of a shadowed picture and the surface it shows.
    static int ShadowPad(int width, int height);

    platform::Image Background(int width, int height) const;
    platform::Image BoardPanel(int width, int height) const;
    platform::Image PopupPanel(int width, int height) const;
    // A banner with folded tails for a popup's title.
    platform::Image Ribbon(int width, int height) const;
    // A dark band fading out at both ends, for short notices over the board.
    platform::Image NoticeStrip(int width, int height) const;
    platform::Image ProgressTrack(int width, int height) const;
    platform::Image ProgressFill(int width, int height) const;
    // A round counter badge (red with a white rim); `size` is its diameter.
    platform::Image Badge(int size) const;

  private:
    const Theme& theme_;
};
