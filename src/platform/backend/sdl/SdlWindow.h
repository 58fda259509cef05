#pragma once
// The game's window and its SDL renderer: portrait by default, resizable, high-DPI aware. Sizes
// the engine sees are drawable pixels; SDL's events come in window points.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

struct SdlWindowOptions {
    std::string title = "Lattix";
    int width = 0;  // window points; 0 for the portrait default fitted to the display
    int height = 0;
    bool fullscreen = false;
    bool hidden = false;
    bool softwareRenderer = false;  // pixels then do not depend on the machine's GL
    bool vsync = true;
};

class SdlWindow {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const SdlWindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Re-reads the sizes after SDL reported a change.
    void RefreshSize();
    int pointWidth() const { return pointWidth_; }
    int pointHeight() const { return pointHeight_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float dpi() const;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }
    void Present();

  private:
    bool CreateRenderer(const SdlWindowOptions& options);
    static void DefaultSize(int& width, int& height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int pointWidth_ = 0, pointHeight_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string rendererName_;
};

}  // namespace platform
