/*
 * Plays the shake, pulse and twist effects of a UI component in a simulated world and checks how
 * far the driven value swings and where it comes to rest. A case starts an effect on the widget,
 * and Watch then advances frames while the matching running query holds, sampling the value after
 * each one. The extremes it collects show the size of the swing, and the state read afterwards
 * shows the resting value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/presentation/UIAnimation.h"
#include "common/presentation/UIComponent.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/ui/CanvasGroup.h"

using namespace Quillon::Common;
using platform::GameObject;

namespace {

constexpr float kEps = 1e-4f;

// Adds nothing of its own, so the behaviour under test is the base class's.
struct Widget : UIComponent {};

class UIComponentTest : public ::testing::Test {
  protected:
    struct Range {
        // Starts inside out, so the first sample replaces both ends. If the effect is not running
        // at all, the range stays that way and the checks on it fail.
        float min = 1e9f, max = -1e9f;
    };
    // Runs until the effect is over, noting the extremes of one value.
    Range Watch(const std::function<float()>& value, const std::function<bool()>& running) {
        Range r;
        // The cap of 400 frames, 6.25 s, keeps an effect that never ends from hanging the test.
        for (int i = 0; i < 400 && running(); ++i) {
            driver.Frame();
            r.min = std::min(r.min, value());
            r.max = std::max(r.max, value());
        }
        driver.RunFrames(40);  // the last move back runs after the routine has ended
        return r;
    }

    platform::World world;
    // 1/64 s is exact in binary, and a leg of 0.125 s takes eight whole frames.
    platform::HeadlessDriver driver{world, 1.0 / 64};
    GameObject* go = world.CreateUIObject("Widget");
    Widget* widget = go->AddComponent<Widget>();
    // Refers into `go`, so it has to be declared after it.
    platform::Transform& t = go->transform();
};

TEST_F(UIComponentTest, ShakeSwingsBothWaysAndReturnsToItsOrigin) {
    t.SetAnchoredPosition({30, 5});
    // The first argument is the x to swing around and matches the position set above. A reach of
    // 12 gives the limits 30 - 12 = 18 and 30 + 12 = 42.
    widget->Shake(30, 4, 12, 0.125f);
    EXPECT_TRUE(widget->IsShaking());
    const Range r =
        Watch([&] { return t.anchoredPosition().x; }, [&] { return widget->IsShaking(); });
    EXPECT_NEAR(r.min, 18, kEps);
    EXPECT_NEAR(r.max, 42, kEps);
    EXPECT_NEAR(t.anchoredPosition().x, 30, kEps);
    EXPECT_EQ(t.anchoredPosition().y, 5);
    EXPECT_FALSE(widget->IsShaking());
}

TEST_F(UIComponentTest, PulseGrowsBothAxesAndSettlesOnTheOriginalScale) {
    widget->Pulse(1, 2, 1.25f, 0.25f);
    // Samples y for the peak; x is only checked for its return to 1.
    const Range r = Watch([&] { return t.localScale().y; }, [&] { return widget->IsPulsing(); });
    EXPECT_NEAR(r.max, 1.25f, kEps);
    EXPECT_NEAR(t.localScale().x, 1, kEps);
    EXPECT_NEAR(t.localScale().y, 1, kEps);
    EXPECT_FALSE(widget->IsPulsing());
}

TEST_F(UIComponentTest, TwistSwingsBetweenTheLimitsAndEndsUpright) {
    widget->Twist(3, 15, 0.125f);
    const Range r =
        Watch([&] { return t.localEulerAngles().z; }, [&] { return widget->IsTwisting(); });
    // The angle is read as signed: a swing to the other side shows as -15, not as 345.
    EXPECT_NEAR(r.min, -15, kEps);
    EXPECT_NEAR(r.max, 15, kEps);
    EXPECT_NEAR(t.localEulerAngles().z, 0, kEps);
}

TEST_F(UIComponentTest, StartingAnEffectAgainReplacesTheRunningOne) {
    widget->Shake(0, 10, 5, 0.125f);
    // Three frames are about 0.047 s, so the first swing of 0.125 s is still under way when the
    // second call comes.
    driver.RunFrames(3);
    widget->Shake(0, 10, 5, 0.125f);
    // The earlier routine has to be stopped, not left to run beside the new one, or both would
    // move the same x.
    EXPECT_EQ(widget->runningRoutineCount(), 1);
    widget->Shake(0, 0, 5, 0.125f);  // nothing to swing: ends at once and leaves no handle
    EXPECT_FALSE(widget->IsShaking());
    EXPECT_EQ(widget->runningRoutineCount(), 0);
}

TEST_F(UIComponentTest, ShortcutsFindTheRectangleAndAddTheGroupOnce) {
    EXPECT_EQ(widget->RectT(), &t);
    // The first call adds the group, as the widget starts without one; later calls return that
    // same component.
    platform::UI::CanvasGroup* group = widget->CG();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(widget->CG(), group);
    EXPECT_EQ(go->GetComponents<platform::UI::CanvasGroup>().size(), 1u);

    // An object without a UI rectangle yields null, so callers of RectT have to expect it.
    auto* plain = world.CreateGameObject("Plain")->AddComponent<Widget>();
    EXPECT_EQ(plain->RectT(), nullptr);
}

}  // namespace
