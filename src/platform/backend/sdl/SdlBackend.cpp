/*
 * Opening has two stages: the window, renderer and sound device are made while the caller's
 * optional work runs on a helper thread, then they are installed for the rest of the program once
 * that work is done. Close undoes this in an order that removes each installed pointer before its
 * object goes. While a world runs, its renderer callback draws and marks a frame as pending, which
 * tells SaveScreenshot whether the picture must be drawn again.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <thread>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlClipboard.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/World.h"
#include "platform/services/DeviceInfo.h"

namespace platform {

// The window is declared first and so destroyed last, after the renderer and the app that were
// built on it.
struct SdlBackend::Parts {
    SdlWindow window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlApp> app;
    SdlAudioDevice audio;
    bool audioInstalled = false;
    SdlClipboard clipboard;
};

SdlBackend::SdlBackend() : parts_(std::make_unique<Parts>()) {}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::isOpen() const {
    return parts_->window.isOpen();
}

bool SdlBackend::Open(const SdlOptions& options, const std::function<void()>& alongside) {
    std::thread helper;
    if (alongside) helper = std::thread(alongside);
    const bool open = OpenWindow(options);
    // Joined even when no window opened, so the helper's work has finished whatever Open returns,
    // and Connect never runs beside it.
    if (helper.joinable()) helper.join();
    if (open) Connect(options);
    return open;
}

bool SdlBackend::OpenWindow(const SdlOptions& options) {
    // Opening again keeps the existing window and ignores the new options; Connect likewise
    // returns early once the app exists.
    if (isOpen()) return true;
    SdlWindowOptions windowOptions;
    windowOptions.title = options.title;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.hidden = options.hidden;
    windowOptions.softwareRenderer = options.softwareRenderer;
    windowOptions.vsync = options.vsync;
    if (!parts_->window.Open(windowOptions)) return false;
    parts_->renderer = std::make_unique<SdlRenderer>(parts_->window.renderer());
    fontsOpen_ = parts_->renderer->Open();
    // Without a device the engine's own silent device keeps the same time.
    audioOpen_ = options.audio && parts_->audio.Open();
    return true;
}

void SdlBackend::Connect(const SdlOptions& options) {
    if (parts_->app) return;
    DeviceInfo::SetGraphicsDevice(parts_->window.rendererName(), 0);
    // Without fonts the measurer in place is left alone.
    if (fontsOpen_) SdlText::InstallMeasurer(&parts_->renderer->text());
    parts_->app = std::make_unique<SdlApp>(parts_->window);
    parts_->app->SetMaxFramesPerSecond(options.maxFramesPerSecond);
    parts_->app->SetTextInputActive(true);
    Clipboard::Install(&parts_->clipboard);

    if (audioOpen_) {
        AudioDevice::Install(&parts_->audio);
        parts_->audioInstalled = true;
    }
}

void SdlBackend::Close() {
    if (!parts_) return;
    // Uninstalled before it is closed, so the installed device is never a closed one. The flag
    // limits this to a device that Connect installed.
    if (parts_->audioInstalled) {
        AudioDevice::Install(nullptr);
        parts_->audioInstalled = false;
    }
    parts_->audio.Close();
    // Another clipboard may have been installed since; that one is left in place.
    if (&Clipboard::Current() == &parts_->clipboard) Clipboard::Install(nullptr);
    parts_->app.reset();
    // The measurer points into the renderer, so it has to go first.
    if (parts_->renderer) SdlText::InstallMeasurer(nullptr);
    parts_->renderer.reset();
    parts_->window.Close();
    lastWorld_ = nullptr;
    framePending_ = false;
}

void SdlBackend::Attach(World& world) {
    lastWorld_ = &world;
    // The callback holds this backend and the world by reference, so Run and Step both clear it
    // before they return.
    world.SetRenderer([this, &world] {
        parts_->renderer->DrawWorld(world);
        framePending_ = true;
    });
}

void SdlBackend::Detach(World& world) {
    // lastWorld_ is kept for a screenshot taken after Run, so that world must still be alive when
    // SaveScreenshot draws it again.
    world.SetRenderer(nullptr);
    framePending_ = false;
}

void SdlBackend::Run(World& world, std::function<bool()> perFrame,
                     std::function<void()> presented) {
    if (!isOpen()) return;
    Attach(world);
    parts_->app->Run(
        world,
        [&] {
            const bool more = perFrame ? perFrame() : true;
            // Cleared only after perFrame, so a screenshot taken inside it saves the frame just
            // drawn, while one taken from the presented callback draws the world again.
            framePending_ = false;  // presented next
            return more;
        },
        presented);
    Detach(world);
}

void SdlBackend::Step(World& world, double seconds) {
    if (!isOpen()) return;
    Attach(world);
    parts_->app->PublishScreen(world);
    // Screen and events reach the world before its frame, so the frame already reacts to them.
    parts_->app->PumpEvents(world);
    world.Frame(seconds);
    framePending_ = false;
    parts_->window.Present();
    world.SetRenderer(nullptr);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
    if (!isOpen()) return false;
    if (!framePending_ && lastWorld_) {
        // The presented frame's buffer is gone; the world has not moved since, so draw it again.
        parts_->renderer->DrawWorld(*lastWorld_);
    }
    return parts_->renderer->SaveScreenshot(path);
}

void SdlBackend::SetTextInputActive(bool active) {
    // Before the window is open there is no app and the request is dropped; Connect then turns
    // text input on.
    if (parts_->app) parts_->app->SetTextInputActive(active);
}

SdlWindow& SdlBackend::window() {
    return parts_->window;
}
// Valid only between a successful Open and Close, as is app(); the window and audio objects exist
// as long as the backend does.
SdlRenderer& SdlBackend::renderer() {
    return *parts_->renderer;
}
SdlAudioDevice& SdlBackend::audio() {
    return parts_->audio;
}
SdlApp& SdlBackend::app() {
    return *parts_->app;
}

}  // namespace platform
