#pragma once
// The layout of the home screen, in reference-canvas units (see UiPlace). Its defaults are the
// screen as designed.
#include <array>

#include "game/scene/ui/UiPlace.h"

struct HomeLayout {
    // A block drifting near the edges, behind everything else; `color` is the theme's block.
    struct FloatingBlock {
        platform::Vector2 anchor;
        float size, angle;
        int color;
    };
    std::array<FloatingBlock, 8> floatingBlocks{{
        {{0.36f, 0.95f}, 60, -14, 2},
        {{0.91f, 0.86f}, 72, 18, 0},
        {{0.08f, 0.63f}, 80, 10, 3},
        {{0.93f, 0.56f}, 104, -8, 4},
        {{0.06f, 0.40f}, 66, 22, 5},
        {{0.12f, 0.16f}, 116, 16, 1},
        {{0.89f, 0.24f}, 84, -20, 6},
        {{0.62f, 0.07f}, 64, 8, 7},
    }};

    // The stack of logo, best score and buttons is laid out for a frame this tall and scaled with
    // the frame's height: down in a landscape window, up (a little) on a tall phone.
    platform::Vector2 stack{1080, 1920};
    float stackGrowth = 1.15f;
    // The logo's width with a little room: a tall phone is not wider than the reference.
    float stackWidth = 1040;

    // The title: its width and height follow from the word, `logoBlock` units per block.
    platform::Vector2 logoAnchor{0.5f, 0.77f};
    float logoBlock = 35;
    float subtitleY = -58, subtitleHeight = 64;  // under the logo, as wide as the word

    // The best score on a dark pill; its words share the room right of the crown, centred there.
    UiPlace best{{0.5f, 0.58f}, {0, 0}, {440, 136}};
    UiPlace bestCrown{{0, 0.5f}, {84, 4}, {92, 92}};
    float bestTextLeft = 140, bestTextRight = 30;
    float bestLabelY = 32, bestLabelHeight = 44;
    float bestScoreY = -18, bestScoreHeight = 76;

    UiPlace play{{0.5f, 0.435f}, {0, 0}, {620, 210}};

    // The mode card; its parts' heights are measured from the face, which sits `modeLip` of the
    // card's height above the card's middle.
    UiPlace mode{{0.5f, 0.295f}, {0, 0}, {760, 176}};
    float modeLip = 0.06f;
    UiPlace modeIcon{{0, 0.5f}, {90, 0}, {96, 96}};
    UiPlace modeTitle{{0, 0.5f}, {160, 28}, {470, 60}, {0, 0.5f}};
    UiPlace modeDescription{{0, 0.5f}, {160, -28}, {470, 48}, {0, 0.5f}};
    UiPlace modeChevron{{1, 0.5f}, {-70, 0}, {56, 56}};

    // The round buttons in the four corners, this far from both edges.
    float cornerButton = 132, cornerInset = 106;

    UiPlace BestLabel() const { return BestText(bestLabelY, bestLabelHeight); }
    UiPlace BestScore() const { return BestText(bestScoreY, bestScoreHeight); }
    float ModeLip() const { return mode.size.y * modeLip; }

  private:
    UiPlace BestText(float y, float height) const {
        return {{0, 0.5f},
                {bestTextLeft, y},
                {best.size.x - bestTextLeft - bestTextRight, height},
                {0, 0.5f}};
    }
};
