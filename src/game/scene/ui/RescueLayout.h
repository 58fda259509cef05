#pragma once
// The layout of the popups at the end of a game (free revive, second chance, game over), in
// reference-canvas units (see UiPlace). Each struct is one popup; its defaults are the popup as
// designed.
#include "game/scene/ui/UiPlace.h"

struct FreeReviveLayout {
    platform::Vector2 card{820, 620};
    // A star in a halo with three sparkles around it.
    UiPlace burst{{0.5f, 1}, {0, -10}, {320, 300}, {0.5f, 1}};
    float halo = 300;
    float sparkleBig = 230;
    platform::Vector2 sparkleLeftAt{-120, 80};
    float sparkleLeft = 90;
    platform::Vector2 sparkleRightAt{125, -70};
    float sparkleRight = 110;
    float star = 110;
    // The message (the bomb's or the plain one) hangs this far from the top.
    float messageTop = 320;
    platform::Vector2 message{700, 110};
};

struct SecondChanceLayout {
    platform::Vector2 card{900, 1120};
    float messageTop = 10;
    platform::Vector2 message{720, 120};
    // The countdown: a ring in a glow `glow` times its size.
    float ring = 380, ringTop = 160, glow = 1.15f;
    UiPlace watch{{0.5f, 0}, {0, 200}, {620, 150}};
    UiPlace decline{{0.5f, 0}, {0, 50}, {520, 90}};
};

struct GameOverLayout {
    platform::Vector2 card{900, 1380};
    float scoreTitleTop = 10;
    platform::Vector2 scoreTitle{600, 60};
    UiPlace score{{0.5f, 1}, {0, -70}, {700, 170}, {0.5f, 1}};
    // The new best or assisted pill under the score; its label keeps clear of the icon.
    UiPlace badge{{0.5f, 1}, {0, -250}, {360, 84}, {0.5f, 1}};
    float badgeLabelLeft = 70, badgeLabelBottom = 8;
    UiPlace badgeIcon{{0, 0.5f}, {62, 4}, {52, 52}};
    // The best score on a dark band: a crown, its name and the number.
    UiPlace best{{0.5f, 1}, {0, -370}, {640, 120}, {0.5f, 1}};
    UiPlace bestCrown{{0, 0.5f}, {78, 4}, {80, 80}};
    UiPlace bestTitle{{0, 0.5f}, {136, 0}, {300, 90}, {0, 0.5f}};
    UiPlace bestValue{{1, 0.5f}, {-44, 0}, {220, 90}, {1, 0.5f}};
    // Under the best score: watch again and copy the result, `rowGap` either side of the middle;
    // watch again alone sits `aloneDrop` lower, in the middle of the room the daily lines leave.
    float rowY = -580;
    platform::Vector2 rowButton{340, 112};
    float rowGap = 12, aloneDrop = 50;
    // The daily challenge's day and streak.
    UiPlace daily{{0.5f, 1}, {0, -670}, {700, 120}, {0.5f, 1}};
    UiPlace dailyIcon{{0, 0.5f}, {48, 0}, {84, 84}};
    UiPlace dailyTitle{{0, 1}, {112, -8}, {580, 56}, {0, 1}};
    UiPlace dailyInfo{{0, 0}, {112, 8}, {580, 50}, {0, 0}};
    UiPlace lookBackHint{{0.5f, 0}, {0, 322}, {760, 70}};
    UiPlace home{{0.5f, 0}, {-195, 200}, {370, 150}};
    UiPlace replay{{0.5f, 0}, {195, 200}, {370, 150}};
    UiPlace rate{{0.5f, 0}, {0, 50}, {420, 80}};

    platform::Vector2 RowButtonAt(float side) const {
        return {side * (rowButton.x * 0.5f + rowGap), rowY};
    }
};
