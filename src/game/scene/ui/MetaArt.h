#pragma once
// Pictures of the meta-game's popups: those the rows and chart parts share while the game runs
// (made once, painted when first shown), and the painters the popups' own pictures use.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/scene/ui/MetaLayout.h"
#include "game/scene/ui/UiFactory.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

struct MetaArt {
    std::shared_ptr<UiFactory> ui;  // outlives the build, for the rows made later
    platform::SpritePtr achievementRow, rankRow, rankRowSelf, iconDisc, rewardDisc, tick, claim;
    platform::SpritePtr progressTrack, progressFill, gameGoalIcon, scoreGoalIcon, youTag, avatar;
    std::array<platform::SpritePtr, 4> boosterIcons;
    platform::SpritePtr chartDot, chartSelected, tabOn;

    static std::shared_ptr<MetaArt> Make(const UiFactory& ui);

    // The popups' colours beside the theme's.
    static const platform::Color kRowTop, kRowBottom, kRowBorder, kChartColor, kGuide,
        kScoreOnLight, kMuted;

    // A picture painted when first shown.
    static platform::SpritePtr Picture(const UiFactory& ui, const std::string& name, int width,
                                       int height, std::function<platform::Image()> paint);
    // A rounded panel with a vertical gradient and a border.
    static platform::SpritePtr PanelPicture(const UiFactory& ui, const std::string& name, int w,
                                            int h, float radius, platform::Color top,
                                            platform::Color bottom, platform::Color border,
                                            float borderWidth);
    static platform::SpritePtr DiscPicture(const UiFactory& ui, const std::string& name, int size,
                                           platform::Color top, platform::Color bottom,
                                           platform::Color rim, float rimWidth);
};
