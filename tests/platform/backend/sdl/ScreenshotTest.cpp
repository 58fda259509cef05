// Screenshots are PNGs of exactly the frame presented, inside the loop and after it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlRenderFixture.h"
#include "platform/services/Application.h"
#include "platform/services/PictureDecoder.h"

namespace sdltest {
namespace {

// Runs the backend's loop over a world with one sprite and one label, saves a PNG and decodes it
// again to compare with the frame. SetUp prepares the base fixture before adding objects, and
// TearDown deletes the folder before handing back to the base. The loop's callback returns true to
// go on and false to stop, which lets each test choose how many frames run.
class ScreenshotTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("lattix-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WorldSprite(SolidTexture(20, 20, Color::white()), {0, 0}, Color{1, 0.5f, 0, 1});
        auto* label = UiRect("label", {0, 0, 200, 40})->AddComponent<UI::Text>();
        label->SetText("Shot");
        label->SetFontSize(24);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        RenderTest::TearDown();
    }
    static Image Load(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Image image;
        std::string error;
        // A failed decode is recorded but does not stop the caller, so the tests assert the
        // image's size before probing it.
        EXPECT_TRUE(PictureDecoder::Decode(bytes.str(), image, error)) << error;
        return image;
    }
    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, InsideTheLoopItIsTheFrameJustDrawn) {
    int frames = 0;
    int quits = 0;
    world->onApplicationQuit.Subscribe([&] { ++quits; });
    Image drawn;
    backend.Run(*world, [&] {
        if (++frames < 3) return true;
        // Reading the pixels and saving must share one callback, with no frame drawn between them,
        // or the comparison below would be of different frames.
        drawn = backend.renderer().ReadPixels();
        EXPECT_TRUE(backend.SaveScreenshot(dir / "inside.png"));
        return false;
    });
    EXPECT_EQ(frames, 3);
    // The world counts the same three frames as the callback, so none runs after it returns false.
    EXPECT_EQ(world->frameCount(), 3);
    EXPECT_EQ(quits, 1);
    const Image shot = Load(dir / "inside.png");
    ASSERT_EQ(shot.width, kSize);
    ASSERT_EQ(shot.height, kSize);
    // PNG is lossless, so every byte must match.
    EXPECT_EQ(shot.rgba, drawn.rgba);
    ExpectNear(At(shot, 100, 100), {255, 128, 0}, 2, "sprite");
    ExpectNear(At(shot, 5, 150), ToRgb(kBackground), 1, "background");
}

TEST_F(ScreenshotTest, AfterTheLoopTheLastFrameIsDrawnAgain) {
    backend.Run(*world, [] { return false; });
    ASSERT_TRUE(backend.SaveScreenshot(dir / "after.png"));
    const Image shot = Load(dir / "after.png");
    ASSERT_EQ(shot.width, kSize);
    ExpectNear(At(shot, 100, 100), {255, 128, 0}, 2, "sprite");
}

TEST_F(ScreenshotTest, ApplicationQuitEndsTheLoop) {
    int frames = 0;
    GameObject* go = world->CreateGameObject("quitter");
    struct Quitter : Component {
        void Update() override { Application::Quit(); }
    };
    go->AddComponent<Quitter>();
    // The limit of 100 ends the loop even if the quit request is ignored; the check for 1 then
    // fails.
    backend.Run(*world, [&] { return ++frames < 100; });
    // The request is not tied to this world, so it is cleared before another test runs a loop.
    Application::ClearQuitRequest();
    EXPECT_EQ(frames, 1);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithoutThrowing) {
    backend.Run(*world, [] { return false; });
    // Only dir exists, so the file's parent folders are missing. An escaping exception would fail
    // the test as well.
    EXPECT_FALSE(backend.SaveScreenshot(dir / "missing" / "folder" / "x.png"));
}

}  // namespace
}  // namespace sdltest
