/*
 * Draws a world with the software renderer into an offscreen window and hands the pixels back, so
 * a test can check what really appears. SetUp opens the backend, then builds a world with a camera
 * and a canvas; TearDown takes them down in the reverse order. A test adds objects with UiRect or
 * WorldSprite, calls Render to step and draw one frame, and looks up colours with At and
 * ExpectNear.
 */
#pragma once
// A software-rendered 200 x 200 window on SDL's offscreen driver and a world to draw in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace sdltest {

using namespace platform;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Adding 0.5 before the cut to int rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Alpha
// is dropped.
inline Rgb ToRgb(Color c) {
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

inline void UseOffscreenDrivers() {
    // The last argument, 0, keeps a value that is already set, so the environment can still choose
    // another driver. SDL reads these when it starts, so they must be set before the backend
    // opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A small window on the software renderer, without sound.
inline SdlOptions SoftwareWindow(int width, int height) {
    SdlOptions options;
    options.width = width;
    options.height = height;
    options.softwareRenderer = true;
    options.audio = false;
    return options;
}

// Channels are cut to whole bytes, not rounded as in ToRgb: 0.5 becomes 127 here and 128 there, so
// compare with a tolerance.
inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = uint8_t(c.a * 255);
        }
    }
    return std::make_shared<Texture>("solid", std::move(image));
}

class RenderTest : public ::testing::Test {
  public:
    static constexpr int kSize = 200;
    static constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};

  protected:
    void SetUp() override {
        UseOffscreenDrivers();
        SdlOptions options = SoftwareWindow(kSize, kSize);
        options.vsync = false;
        options.maxFramesPerSecond = 0;
        // A failure here skips the test body but still runs TearDown, with world still null.
        ASSERT_TRUE(backend.Open(options));
        world = std::make_unique<World>();
        GameObject* cam = world->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // Half the view's height in world units, so the 200 pixels span 2 units.
        camera->SetOrthographicSize(1);  // 100 screen pixels per world unit
        camera->SetBackgroundColor(kBackground);
        canvas = world->CreateUIObject("Canvas");
        canvas->AddComponent<UI::Canvas>();
    }
    void TearDown() override {
        world.reset();
        backend.Close();
    }

    // A UI rectangle placed by its bottom-left corner in screen pixels.
    GameObject* UiRect(const char* name, Rect r, Transform* parent = nullptr) {
        GameObject* go = world->CreateUIObject(name, parent ? parent : &canvas->transform());
        Transform& t = go->transform();
        // With both anchors on one point the size delta is the size itself. If a parent is given,
        // the rectangle counts from that parent's bottom-left corner.
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({r.x, r.y});
        t.SetSizeDelta({r.width, r.height});
        return go;
    }

    SpriteRenderer* WorldSprite(std::shared_ptr<Texture> texture, Vector2 position, Color tint) {
        GameObject* go = world->CreateGameObject("sprite");
        auto* sr = go->AddComponent<SpriteRenderer>();
        // At 100 texture pixels per unit, matching the camera, one texture pixel covers one screen
        // pixel.
        sr->SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, 100.f));
        sr->SetColor(tint);
        go->transform().SetPosition({position.x, position.y, 0});
        return sr;
    }

    // One frame of the world, drawn and read back (not presented).
    Image Render() {
        // Every call also advances the world by 1/60 s, so two renders in one test show two
        // different moments.
        backend.app().PublishScreen(*world);
        world->Frame(1.0 / 60.0);
        backend.renderer().DrawWorld(*world);
        return backend.renderer().ReadPixels();
    }

    // The pixel at screen coordinates with y up, as the engine counts them.
    static Rgb At(const Image& image, int x, int yUp) {
        // Image rows count from the top: yUp 0 is row 199 of a 200-pixel image.
        const uint8_t* p = image.Pixel(x, image.height - 1 - yUp);
        return {p[0], p[1], p[2]};
    }

    static void ExpectNear(Rgb got, Rgb want, int tolerance, const char* where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }

    // Declared before the world, so it is destroyed after it.
    SdlBackend backend;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace sdltest
