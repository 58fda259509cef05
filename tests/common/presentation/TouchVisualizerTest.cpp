/*
 * Checks that a sprite marker appears under a touch, follows it and disappears on release, with or
 * without fading. The driver feeds pointer input in screen coordinates, and the fixture's camera
 * converts the same points so that the marker's world position can be compared. Expectations
 * follow Press, Move and Release directly, so those calls themselves have to bring the visualizer
 * up to date.
 */
#include <gtest/gtest.h>

#include "common/presentation/TouchVisualizer.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Camera.h"

using namespace Quillon::Common;
using platform::Vector2;
using platform::Vector3;

namespace {

class TouchVisualizerTest : public ::testing::Test {
  protected:
    TouchVisualizerTest() {
        platform::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        // The tag marks this as the main camera, and the fixture converts points with the same
        // one.
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<platform::Camera>();
        platform::GameObject* marker = world.CreateGameObject("Marker");
        // Starts away from the touch points and off the z = 0 plane, so a marker that was not
        // moved fails ExpectAt().
        marker->transform().SetPosition({7, 7, 3});
        renderer = marker->AddComponent<platform::SpriteRenderer>();
        visualizer = world.CreateGameObject("Touch")->AddComponent<TouchVisualizer>();
        visualizer->touchSpriteRenderer = renderer;
        // Runs one frame after the renderer is assigned, so the visualizer has set itself up
        // before a test touches the screen.
        driver.Frame();
    }
    Vector3 WorldOf(Vector2 screen) const {
        // The converted point takes its depth from the camera, so z is set to 0 to match the plane
        // the marker is drawn on.
        Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        p.z = 0;
        return p;
    }
    void ExpectAt(Vector2 screen) const {
        const Vector3 expected = WorldOf(screen);
        const Vector3 actual = renderer->transform().position();
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_EQ(actual.z, 0.f);
    }

    platform::World world;
    platform::HeadlessDriver driver{world, 0.02};
    platform::Camera* camera = nullptr;
    platform::SpriteRenderer* renderer = nullptr;
    TouchVisualizer* visualizer = nullptr;
};

TEST_F(TouchVisualizerTest, MarkerFadesInFollowsTheFingerAndFadesOut) {
    EXPECT_FALSE(renderer->enabled());

    driver.Press({100, 200});
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(visualizer->isDragging);
    // The fade has only just begun, so the marker is enabled but still mostly transparent.
    EXPECT_LT(renderer->color().a, 0.5f);
    ExpectAt({100, 200});
    // Six frames of 0.02 seconds are 0.12 seconds, enough for the fade to reach exactly 1.
    driver.RunFrames(6);
    EXPECT_EQ(renderer->color().a, 1.f);

    driver.Move({300, 400});
    ExpectAt({300, 400});

    driver.Release({300, 400});
    EXPECT_FALSE(visualizer->isDragging);
    // The renderer has to stay enabled during the fade-out and is switched off only once alpha has
    // reached 0.
    EXPECT_TRUE(renderer->enabled());
    EXPECT_GT(renderer->color().a, 0.5f);
    driver.RunFrames(6);
    EXPECT_EQ(renderer->color().a, 0.f);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(TouchVisualizerTest, WithoutFadingTheMarkerHidesAtOnce) {
    visualizer->fadeInOut = false;
    driver.Press({50, 60});
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->color().a, 1.f);
    driver.Release({50, 60});
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(TouchVisualizerTest, ANewTouchDuringTheFadeOutKeepsTheMarkerShown) {
    driver.Press({100, 200});
    driver.Release({100, 200});
    driver.Press({120, 220});
    // Ten frames are longer than the six that complete a fade-out above, so a fade left running
    // from the first release would have hidden the marker by now.
    driver.RunFrames(10);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->color().a, 1.f);
}

}  // namespace
