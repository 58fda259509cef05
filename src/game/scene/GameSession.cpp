#include "game/scene/GameSession.h"

#include "game/rules/Rng.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"

using namespace platform;

std::vector<std::string> GameSession::OfflineSettings() {
    // Port 9 on this machine refuses at once; nothing is retried.
    return {"app_config.url=http://127.0.0.1:9/config.json", "app_config.retry_seconds=0",
            "sdk.config_url=http://127.0.0.1:9/sdk.json",    "sdk.retry_seconds=0",
            "consent.eea_url=http://127.0.0.1:9/eea",        "consent.setting=NotRequired"};
}

GameSession::GameSession(Options options) : options_(std::move(options)) {
    if (!options_.dataDir.empty()) DataFolder::Set(options_.dataDir);
    Log::OpenFile(DataFolder::Path());
    if (const int stale = AtomicFile::RemoveStaleTemporaries(DataFolder::Path())) {
        Log::Info("Removed " + std::to_string(stale) +
                  " temporary files of unfinished writes from " + DataFolder::Path().string());
    }
    Settings& settings = Settings::Instance();
    settings.LoadFile();
    if (options_.offline) {
        for (const std::string& o : OfflineSettings()) settings.ApplyOverride(o);
    }
    for (const std::string& o : options_.settingOverrides) settings.ApplyOverride(o);
    Preferences& prefs = Preferences::Instance();
    if (prefs.IsOpen()) prefs.Close();
    prefs.Open(DataFolder::Path() / "prefs.sqlite");
    // Decoration draws from its own stream, so that an extra particle changes no deal.
    Random::InitState(rules::Rng::VisualSeed(options_.seed));

    world_ = std::make_unique<World>();
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    world_->onFrameStart.Subscribe([] { HttpClient::Instance().Poll(); });
    world_->onFrameEnd.Subscribe([] { Preferences::Instance().EndFrame(); });
    world_->onApplicationPause.Subscribe([](bool paused) {
        if (paused) Preferences::Instance().Flush();
    });
    GameScene::Options sceneOptions;
    sceneOptions.withSound = options_.withSound;
    sceneOptions.seed = options_.seed;
    scene_ = GameScene::Build(*world_, sceneOptions);
    // The scene's components have registered their settings; the ad stand-in registers on first
    // use, later in the run. A key given that none of them reads is a slip worth naming.
    AdMediationSdk::RegisterSettings();
    settings.WarnUnknownKeys();
}

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    world_->SendApplicationQuit();
}

GameSession::~GameSession() {
    Quit();
    world_.reset();  // the save store writes its file as it goes
    scene_.reset();  // after the world: its components point at the scene's catalog and context
    Preferences::Instance().Flush();
    Preferences::Instance().Close();
    Log::CloseFile();
}
