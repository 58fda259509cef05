// The home screen at phone, tall phone and laptop sizes: its controls stay apart and on screen,
// and on a tall phone they spread over its height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/support/GameFixture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/ElementLocator.h"

using namespace platform;

namespace lattix::testing {
namespace {

// Measures the home screen's controls in world coordinates and checks their layout at three window
// sizes. Each case launches a game, takes the bounding box of each control and of the safe area,
// then compares the boxes with one another and with that area.
struct SizeCase {
    int width, height;
    float spread;  // the least share of the height from the logo's top to the mode card's bottom
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// An axis-aligned box with y growing upwards, so y1 is the top edge.
struct Box {
    float x0, y0, x1, y1;
    // Strict comparisons let boxes touch: x ranges 0 to 10 and 10 to 20 do not overlap.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class HomeScreenTest : public GameFixture, public ::testing::WithParamInterface<SizeCase> {
  protected:
    void LaunchAt(const SizeCase& c) {
        // Must come before the launch, as it writes a preference that the game reads when it
        // starts.
        SkipTutorial();
        Launch(7, c.width, c.height);
        Frames(1);
    }
    static Box BoxOf(const std::string& name) {
        const auto where = UI::LocateElement(*World::Current(), name);
        if (!where) throw std::runtime_error("no element " + name);
        Vector3 corners[4];
        where->object->transform().GetWorldCorners(corners);
        // Starting from a real corner rather than zero keeps the result right for negative
        // coordinates and for corners in whatever order.
        Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Vector3& p : corners) {
            box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
            box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
        }
        return box;
    }
};

TEST_P(HomeScreenTest, ControlsStayApartOnScreenAndSpreadOverTheHeight) {
    const SizeCase c = GetParam();
    LaunchAt(c);
    // The order matters: the height checks below use index 0 for the logo and index 2 for the mode
    // card.
    const std::vector<std::string> names = {
        "Logo",           "PlayHolder",      "ModeButton",
        "SettingsButton", "MoreGamesButton", "PromotionAppIcon"};
    std::vector<Box> boxes;
    for (const std::string& name : names) boxes.push_back(BoxOf(name));
    const Box screen = BoxOf("SafeArea");
    for (size_t i = 0; i < boxes.size(); ++i) {
        // One unit of slack on each side absorbs rounding.
        EXPECT_GE(boxes[i].x0, screen.x0 - 1) << names[i];
        EXPECT_LE(boxes[i].x1, screen.x1 + 1) << names[i];
        EXPECT_GE(boxes[i].y0, screen.y0 - 1) << names[i];
        EXPECT_LE(boxes[i].y1, screen.y1 + 1) << names[i];
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << names[i] << " and " << names[j];
    }
    const float height = screen.y1 - screen.y0;
    // With a safe area 960 high, a spread of 0.55 asks for at least 528 from logo top to card
    // bottom, and the band below may take at most 288.
    EXPECT_GE((boxes[0].y1 - boxes[2].y0) / height, c.spread);
    EXPECT_LE((boxes[2].y0 - screen.y0) / height, 0.3f) << "the band under the mode card";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeScreenTest,
                         ::testing::Values(SizeCase{540, 960, 0.55f}, SizeCase{540, 1170, 0.55f},
                                           SizeCase{1280, 800, 0.55f}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "540x960".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lattix::testing
