#pragma once
// The windowed backend as the application uses it: open a window (and the sound device), run a
// World in it, take screenshots. Includes no SDL header, so the app need not see SDL.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class World;
class SdlApp;
class SdlAudioDevice;
class SdlRenderer;
class SdlWindow;

struct SdlOptions {
    int width = 0;  // window size in points; 0 for the portrait default (540 x 960)
    int height = 0;
    bool fullscreen = false;
    bool hidden = false;            // no visible window (benchmarks)
    bool softwareRenderer = false;  // pixels independent of the machine's GL
    bool vsync = true;
    int maxFramesPerSecond = 120;  // 0: no cap
    bool audio = true;             // false: the headless audio device stays
    std::string title = "Lattix";
};

class SdlBackend {
  public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window, the renderer, fonts and the sound device (running silent when there is
    // none) and installs the audio device and the text measurer. False when no window opens.
    // `alongside` (work that calls no SDL and needs none of what Open installs: the game builds
    // its scene) runs on a thread of its own while the window and the renderer are made, which
    // takes tens of milliseconds; Open returns once both are done.
    bool Open(const SdlOptions& options = {}, const std::function<void()>& alongside = {});
    void Close();
    bool isOpen() const;

    // Draws the world each frame and runs it until the window closes, Application::Quit() is
    // called or perFrame (called after each frame is drawn, before it is presented) returns
    // false. Sends the world's application-quit notice once before returning.
    // `presented` is called after each frame is presented.
    void Run(World& world, std::function<bool()> perFrame = {},
             std::function<void()> presented = {});
    // One frame outside Run (tests, tools): events, world.Frame(seconds), draw, present.
    void Step(World& world, double seconds);

    // Writes a PNG of the frame being presented: inside perFrame, the frame just drawn; else the
    // last world drawn, drawn again. False (logged) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

    // Text input while an input field has the focus (on by default).
    void SetTextInputActive(bool active);

    // Parts, for tests and benchmarks.
    SdlWindow& window();
    SdlRenderer& renderer();
    SdlAudioDevice& audio();
    SdlApp& app();

  private:
    bool OpenWindow(const SdlOptions& options);
    // What the rest of the program sees of the open window: device, text measurer, audio.
    void Connect(const SdlOptions& options);

    struct Parts;
    void Attach(World& world);
    void Detach(World& world);

    std::unique_ptr<Parts> parts_;
    World* lastWorld_ = nullptr;
    bool framePending_ = false;  // drawn and not yet presented
    bool fontsOpen_ = false;
    bool audioOpen_ = false;
};

}  // namespace platform
