#pragma once
// The layout of the meta-game's popups (achievements, the new-achievement notice, profile, rank)
// and of the rows they fill while the game runs, in reference-canvas units (see UiPlace). Each
// struct is one screen; its defaults are the screen as designed.
#include "game/scene/ui/PopupUi.h"
#include "game/scene/ui/UiPlace.h"

// The three exclusive tabs of the profile and rank popups.
struct TabsLayout {
    platform::Vector2 track{780, 104};
    float inset = 8;       // between the track's edge and the first and last tab
    float gap = 6;         // taken from each tab's width
    float faceInset = 16;  // the tabs are this much lower than the track
    float labelInset = 10;

    float TabWidth() const { return (track.x - 2 * inset) / 3; }
    platform::Vector2 TabSize() const { return {TabWidth() - gap, track.y - faceInset}; }
};

struct AchievementLayout {
    platform::Vector2 card{940, 1480};
    // The list inside the card: wider than its content by `listOutset` each side.
    float listOutset = 20, listTop = -PopupUi::kListRise, listBottom = 10;
    // One row.
    platform::Vector2 row{800, 176};
    float rowRadius = 34, rowBorder = 3;
    UiPlace iconDisc{{0, 0.5f}, {20 + 112 * 0.5f, 0}, {112, 112}};
    float iconDiscRim = 5;
    UiPlace icon{{0.5f, 0.5f}, {0, 2}, {64, 64}};
    UiPlace name{{0, 0.5f}, {152, 26}, {350, 56}, {0, 0.5f}};
    UiPlace progress{{0, 0.5f}, {152, -32}, {340, 30}, {0, 0.5f}};
    UiPlace reward{{1, 0.5f}, {-240, 16}, {84, 84}};
    float rewardRim = 4;
    UiPlace rewardIcon{{0.5f, 0.5f}, {0, 1}, {54, 54}};
    UiPlace rewardCount{{1, 0.5f}, {-240, -52}, {130, 40}};
    UiPlace claim{{1, 0.5f}, {-108, 0}, {168, 88}};
    float claimLabelInset = 10;
    UiPlace tick{{1, 0.5f}, {-108, 14}, {76, 76}};
    UiPlace claimed{{0.5f, 0}, {0, -24}, {170, 36}};
};

struct NewAchievementLayout {
    platform::Vector2 card{860, 860};
    UiPlace glow{{0.5f, 1}, {0, -170}, {340, 340}};
    UiPlace trophyDisc{{0.5f, 1}, {0, -170}, {220, 220}};
    float trophyDiscRim = 8;
    UiPlace trophy{{0.5f, 0.5f}, {0, 4}, {132, 132}};
    UiPlace text{{0.5f, 1}, {0, -390}, {660, 150}, {0.5f, 1}};
    UiPlace claim{{0.5f, 0}, {0, 80}, {480, 132}};
};

struct ProfileLayout {
    platform::Vector2 card{940, 1440};
    // The best score, in the dark pill the home screen uses for it.
    UiPlace best{{0.5f, 1}, {0, -10}, {620, 124}, {0.5f, 1}};
    UiPlace crown{{0, 0.5f}, {84, 0}, {84, 84}};
    UiPlace caption{{0, 0.5f}, {150, 26}, {280, 44}, {0, 0.5f}};
    UiPlace number{{0, 0.5f}, {150, -20}, {420, 64}, {0, 0.5f}};
    float tabsBelowBest = 40;
    float rangeBelowTabs = 30;
    platform::Vector2 range{700, 64};
    float chartBelowRange = 74;
    platform::Vector2 chartPanel{820, 720};
    float chartRadius = 36, chartBorder = 3;
    // Room around the plotted area: the maximum's label above, the dates below.
    float chartLeft = 30, chartRight = 30, chartTop = 96, chartBottom = 90;
    float guideHeight = 3;
    // The chart's parts, made while it is shown.
    float dot = 36, dotRim = 9, hit = 96, line = 8;
    float selected = 66, selectedRing = 7;
    UiPlace pointScore{{0.5f, 0.5f}, {0, 50}, {200, 46}};
    platform::Vector2 dateLabel{90, 80};
    UiPlace rank{{0.5f, 0}, {0, 70}, {520, 130}};

    float TabsY() const { return -best.size.y - tabsBelowBest; }
    float RangeY(const TabsLayout& tabs) const { return TabsY() - tabs.track.y - rangeBelowTabs; }
};

struct RankLayout {
    platform::Vector2 card{940, 1560};
    float tabsY = -6;
    float listOutset = 20, listBelowTabs = 30, listAbovePinned = 16;
    // Says an offline board is a demo; where the list begins (the list then gives it room).
    float demoNoticeHeight = 52, demoBelowTabs = 26;
    // One row; the player's own is pinned under the list.
    platform::Vector2 row{800, 112};
    float rowRadius = 28, rowBorder = 3, selfBorder = 5;
    float pinnedMargin = 20, pinnedY = 8;
    UiPlace you{{1, 0.5f}, {-268, 0}, {96, 46}};
    UiPlace rank{{0, 0.5f}, {64, 0}, {108, 64}};
    UiPlace avatar{{0, 0.5f}, {160, 0}, {76, 76}};
    // A verified score: a tick badge on the avatar's bottom right corner.
    UiPlace verified{{1, 0}, {-6, 6}, {36, 36}};
    UiPlace name{{0, 0.5f}, {214, 0}, {300, 60}, {0, 0.5f}};
    UiPlace score{{1, 0.5f}, {-30, 0}, {190, 60}, {1, 0.5f}};
    // While the board loads.
    UiPlace loading{{0.5f, 0.5f}, {0, 0}, {400, 260}};
    UiPlace spinner{{0.5f, 1}, {0, -70}, {120, 120}};
    UiPlace loadingCaption{{0.5f, 0}, {0, 40}, {400, 56}};
};
