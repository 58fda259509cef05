// SDL's events as the engine sees them: the one pointer in drawable pixels with y up, keys, text,
// the wheel, and the window's close, focus and minimise.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/World.h"
#include "support/CaseName.h"

namespace {

using namespace platform;

// Hand-made SDL events are passed to the app's handler, and the engine's Input, Screen and pause
// notices are checked afterwards. Pointer, key, text and wheel events show in Input only after the
// next Frame, so a test sends, runs a frame and then reads. Pause notices and screen changes
// arrive at once, without a frame. The quit and resize tests go through SDL's own event queue
// instead, by way of Run and PumpEvents. The window is 200 x 100, the size behind the expected
// positions.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Finger coordinates are fractions of the window from 0 to 1 with y downward, unlike the
    // mouse's window points.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The driver must be chosen before Open starts SDL's video; the 0 keeps one already set in
        // the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(backend.Open(sdltest::SoftwareWindow(200, 100)));
        // Gives Screen its size up front, since no resize event has been handled yet.
        app().PublishScreen(world);
        world.onApplicationPause.Subscribe([this](bool paused) { pauses.push_back(paused); });
    }
    SdlApp& app() { return backend.app(); }
    void Send(const SDL_Event& e) { app().HandleEvent(world, e); }
    void Frame() { world.Frame(1.0 / 60.0); }

    // Declared before world, so the world is destroyed while the backend still exists.
    SdlBackend backend;
    World world;
    std::vector<bool> pauses;
};

TEST_F(SdlEventTest, ScreenIsTheDrawableSize) {
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    EXPECT_GT(Screen::dpi(), 0);
}

TEST_F(SdlEventTest, MouseBecomesTheTouchWithYUp) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Positions are pixel centres: x is 10 + 0.5, and y is 100 - (20 + 0.5) = 79.5 after turning
    // the axis upward.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.5f, 79.5f}));
    EXPECT_EQ(Input::GetTouch(0).type, PointerType::Mouse) << "no finger lift under a mouse";
    Send(Mouse(SDL_MOUSEMOTION, 30, 25));
    // Two motions in one frame leave a single Moved touch at the later position, (40.5, 100 -
    // 30.5).
    Send(Mouse(SDL_MOUSEMOTION, 40, 30));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{40.5f, 69.5f}));
    Send(Mouse(SDL_MOUSEBUTTONUP, 40, 30));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEventTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));
    // SDL also sends mouse events made from touches, marked with this id. Accepting them would
    // report one finger twice.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventTest, OnlyTheFirstFingerPoints) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 of 200 is 50, and (1 - 0.5) of 100 is 50. Fractions get no half-pixel shift, unlike
    // mouse points.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 50}));
    EXPECT_EQ(Input::GetTouch(0).type, PointerType::Touch);
    // Lifting the second finger must not end the first one's touch, which goes on to move below.
    Send(Finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 75}));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEventTest, FocusLossMidDragReleasesThePointer) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    // No button release is sent, so the touch can end only through the loss of focus.
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Pairs an SDL key with the engine key it should become. Failures print SDL's own name for the
// key.
struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;

    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << SDL_GetKeyName(c.sdl); }
};

class SdlKeyTest : public SdlEventTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyTest, MapsToTheEngineKey) {
    Send(Key(SDL_KEYDOWN, GetParam().sdl));
    Frame();
    // GetKeyDown reports the press in this frame, while GetKey below reports whether the key is
    // still held after its release.
    EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
    Send(Key(SDL_KEYUP, GetParam().sdl));
    Frame();
    EXPECT_FALSE(Input::GetKey(GetParam().key));
}

// Several SDL keys may share one engine key: the Android back key counts as Escape, and keypad
// Enter and digits count as the main ones. Test names come from the SDL side, so sharing an engine
// key does not make them clash.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    ::testing::Values(KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                      KeyCase{SDLK_RETURN, KeyCode::Return},
                      KeyCase{SDLK_KP_ENTER, KeyCode::Return},
                      KeyCase{SDLK_BACKSPACE, KeyCode::Backspace},
                      KeyCase{SDLK_DELETE, KeyCode::Delete}, KeyCase{SDLK_TAB, KeyCode::Tab},
                      KeyCase{SDLK_LEFT, KeyCode::Left}, KeyCase{SDLK_RIGHT, KeyCode::Right},
                      KeyCase{SDLK_UP, KeyCode::Up}, KeyCase{SDLK_DOWN, KeyCode::Down},
                      KeyCase{SDLK_HOME, KeyCode::Home}, KeyCase{SDLK_END, KeyCode::End},
                      KeyCase{SDLK_SPACE, KeyCode::Space}, KeyCase{SDLK_1, KeyCode::Digit1},
                      KeyCase{SDLK_KP_2, KeyCode::Digit2}, KeyCase{SDLK_3, KeyCode::Digit3},
                      KeyCase{SDLK_r, KeyCode::R}, KeyCase{SDLK_h, KeyCode::H},
                      KeyCase{SDLK_u, KeyCode::U}, KeyCase{SDLK_d, KeyCode::D},
                      KeyCase{SDLK_LSHIFT, KeyCode::Shift}),
    [](const auto& info) { return CaseName(SDL_GetKeyName(info.param.sdl)); });

TEST_F(SdlEventTest, HeldBackKeyDoesNotRepeatButBackspaceDoes) {
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    // The last argument marks a repeat, as SDL sends while a key is held; no release comes
    // between.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(SdlEventTest, TypedTextAndTheWheelReachTheFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes of UTF-8 for two characters, so a conversion byte by byte would show up in the
    // comparison.
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
    Send(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // The flipped direction reverses the sign, so 1.5 must arrive as -1.5. The whole-number y
    // stays 0, so the value can come only from preciseY.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -1.5f);
}

TEST_F(SdlEventTest, FocusAndMinimisePauseOnceAndResume) {
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // A second reason to be away gives no second notice, and restoring removes only one of the
    // two. The pause ends when both are gone.
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(pauses, (std::vector<bool>{true}));  // still without focus
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlEventTest, GameTimeStandsStillWhileTheWindowIsAway) {
    struct Away {
        Uint8 leave, back;
        const char* what;
    };
    for (const Away away :
         {Away{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, "no focus"},
          Away{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "minimised"}}) {
        Frame();
        const double before = world.time().time;
        Send(Window(away.leave));
        // Half a second of frames at 1/60 that must add nothing to game time.
        for (int i = 0; i < 30; ++i) Frame();
        // Exact equality is right here, since a clock standing still has no rounding to allow for.
        EXPECT_EQ(world.time().time, before) << away.what;
        Send(Window(away.back));
        Frame();
        EXPECT_GT(world.time().time, before) << away.what;
    }
}

TEST_F(SdlEventTest, ClosingTheWindowQuitsOnceWithoutAnotherFrame) {
    int quits = 0;
    world.onApplicationQuit.Subscribe([&] { ++quits; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued rather than handed to the handler, because Run has to find it while pumping events,
    // before its first frame.
    SDL_PushEvent(&quit);
    int frames = 0;
    // The limit only stops the loop if the quit event is missed.
    backend.Run(world, [&] { return ++frames < 1000; });
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(SdlEventTest, ResizingTellsTheEngineTheNewSize) {
    // The resize reaches the app as a queued event, so Screen changes only after the pump below.
    SDL_SetWindowSize(backend.window().window(), 300, 120);
    app().PumpEvents(world);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 120);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    Frame();
    // The window's top row is at 120 - 0.5 = 119.5; a height left at the old 100 would give 99.5.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{0.5f, 119.5f})) << "y from the new bottom";
}

TEST_F(SdlEventTest, F11TogglesFullScreen) {
    Send(Key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(backend.window().fullscreen());
    EXPECT_TRUE(Screen::fullScreen());
    // There is no key release in between. This press is not marked as a repeat, so it toggles
    // again.
    Send(Key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(Screen::fullScreen());
}

TEST(SdlInputGeometry, HighDpiScalesPointsToDrawablePixels) {
    SdlInput input;
    // A window of 100 x 50 points on 200 x 100 pixels, a scale of 2.
    input.SetGeometry(100, 50, 200, 100);
    // The half is added before scaling: x is (10 + 0.5) * 2 = 21 and y is 100 - (20 + 0.5) * 2 =
    // 59.
    EXPECT_EQ(input.MouseToScreen(10, 20), (Vector2{21, 59}));
    // Fractions apply straight to the pixel size: 0.5 * 200 = 100 and (1 - 0.25) * 100 = 75.
    EXPECT_EQ(input.FingerToScreen(0.5f, 0.25f), (Vector2{100, 75}));
}

}  // namespace
