/*
 * Checks an orthographic camera's conversions between screen, viewport and world, and which camera
 * counts as the main one. The fixture sets the screen size, which is shared by all worlds, and
 * places a tagged camera at (1, 2, -10), so a depth of 10 lands on the plane z = 0.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

struct CameraTest : ::testing::Test {
    World world;
    Camera* cam = nullptr;
    CameraTest() {
        Screen::SetSize(720, 1280);  // portrait
        GameObject* go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({1, 2, -10});
        cam = go->AddComponent<Camera>();
        cam->SetOrthographicSize(8);
    }
};

TEST_F(CameraTest, ScreenAndWorldRoundTripOnAPortraitScreen) {
    EXPECT_FLOAT_EQ(cam->aspect(), 720.f / 1280.f);
    // The bottom-left pixel is half a height down and half a width (8 x 9/16) left of the centre.
    const Vector3 corner = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(corner.x, 1 - 4.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 2 - 8, 1e-5f);
    EXPECT_NEAR(corner.z, 0, 1e-5f);
    const Vector3 top = cam->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(top.x, 1 + 4.5f, 1e-5f);
    EXPECT_NEAR(top.y, 2 + 8, 1e-5f);

    // The second point lies below the view: 9.5 under the centre against a half height of 8, so
    // its screen y is about -120. The third has depth 11, which s.z must carry for z to come back.
    const Vector3 points[] = {{0, 0, 0}, {3.25f, -7.5f, 0}, {-2, 9.9f, 1}, {1, 2, 0}};
    for (const Vector3& p : points) {
        const Vector3 s = cam->WorldToScreenPoint(p);
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    const Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    // Creating a world makes it current, so the tagged camera in the fixture's world is no longer
    // found.
    World other;
    Screen::SetSize(100, 100);
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = other.CreateGameObject("A")->AddComponent<Camera>();
    auto* tagged = other.CreateGameObject("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Only the current world is searched; switching back finds its camera without any change to
    // it.
    world.MakeCurrent();
    EXPECT_EQ(Camera::main(), cam);
}

}  // namespace
