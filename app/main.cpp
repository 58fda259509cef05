// Lattix: reads the command line, picks a backend, builds the scene and runs the loop.
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include "AppOptions.h"
#include "RulesCommands.h"
#include "common/ads/MobileAdsManager.h"
#include "common/services/AppConfigManager.h"
#include "common/services/LocalizationManager.h"
#include "game/meta/ServerManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ActionRecorder.h"
#include "game/scene/automation/InputRecorder.h"
#include "game/scene/automation/Replayer.h"
#include "game/scene/automation/ScriptRunner.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/ApplicationInfo.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/Settings.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkManager.h"
#ifdef LATTIX_HAVE_SDL
#include "platform/backend/sdl/FontCoverage.h"
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace {

// What the scene's components register as they are created, registered without a scene.
void RegisterSettings() {
    platform::AdMediationSdk::RegisterSettings();
    Quillon::Common::AppConfigManager::RegisterSettings();
    Quillon::Common::MobileAdsManager::RegisterSettings();
    Quillon::Sdk::ConsentManager::RegisterSettings();
    Quillon::Sdk::SdkManager::RegisterSettings();
    ServerManager::RegisterSettings();
}

std::unique_ptr<ScriptRunner> MakeRunner(const AppOptions& o, GameSession& session, std::ifstream& file,
                                         std::function<bool(const std::string&)> screenshot) {
    if (o.script.empty()) return nullptr;
    auto runner = std::make_unique<ScriptRunner>(session.scene(), std::move(screenshot));
    if (o.script == "-") {
        runner->SetSource([](std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); });
    } else {
        runner->SetSource([&file](std::string& line) { return static_cast<bool>(std::getline(file, line)); });
    }
    return runner;
}

int Finish(ScriptRunner* runner) {
    if (!runner) return 0;
    if (runner->exitCode() != 0) std::cerr << "lattix: script " << runner->message() << '\n';
    return runner->exitCode();
}

int RunHeadless(const AppOptions& o, GameSession& session, ScriptRunner* runner) {
    platform::World& world = session.world();
    const double frame = 1.0 / 60.0;
    for (int n = 0;; ++n) {
        if (runner && !runner->BeforeFrame()) break;
        if (!runner && o.frames < 0) break;  // nothing to run
        if (o.frames >= 0 && n >= o.frames) break;
        world.Frame(frame);
    }
    if (!o.screenshot.empty()) {
        platform::Log::Error("--screenshot needs a window; run without --headless (SDL_VIDEODRIVER=offscreen works)");
        return 2;
    }
    return Finish(runner);
}

int RunReplay(const std::string& file) {
    const Replayer::Result result = Replayer::RunFile(file);
    if (result.exitCode != 2) {
        std::cout << "frames " << result.frames << " hash " << ReplayFile::HashText(result.finalHash) << '\n';
    }
    if (result.exitCode != 0) std::cerr << "lattix: replay " << result.message << '\n';
    return result.exitCode;
}

#ifdef LATTIX_HAVE_SDL
// Japanese, Korean and Chinese are offered only when a font can draw them.
void OfferLanguagesWithFonts() {
    const std::vector<bool> covered = platform::FontCoverage::AnyFontCovers({U'\u65E5', U'\uD55C', U'\u4E2D'});
    Quillon::Common::LocalizationManager::SetLanguageAvailable([covered](int code) {
        switch (code) {
            case 22: return static_cast<bool>(covered[0]);  // Japanese
            case 23: return static_cast<bool>(covered[1]);  // Korean
            case 40: return static_cast<bool>(covered[2]);  // ChineseSimplified
            default: return true;
        }
    });
}

int RunWindowed(const AppOptions& o, GameSession& session, std::ifstream& file) {
    platform::SdlBackend backend;
    platform::SdlOptions so;
    so.width = o.windowWidth;
    so.height = o.windowHeight;
    so.softwareRenderer = o.softwareRenderer;
    if (!backend.Open(so)) return 3;
    // A player is at the window: the rewarded-video overlay waits for its close button.
    platform::AdMediationSdk::Instance().SetPlayerPresent(true);
    auto runner = MakeRunner(o, session, file, [&backend](const std::string& path) { return backend.SaveScreenshot(path); });
    int frames = 0;
    bool screenshotFailed = false;
    backend.Run(session.world(), [&] {
        ++frames;
        if (o.frames >= 0 && frames >= o.frames) {
            if (!o.screenshot.empty()) screenshotFailed = !backend.SaveScreenshot(o.screenshot);
            return false;
        }
        return !runner || runner->BeforeFrame();
    });
    if (screenshotFailed) return 2;
    return Finish(runner.get());
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // Runs after the session has ended, whichever way main returns.
    struct EndTransfersAtExit {
        ~EndTransfersAtExit() {
            platform::HttpClient::Instance().Shutdown(platform::HttpClient::kExitGrace);
        }
    } endTransfersAtExit;
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "lattix: " << error << '\n' << AppOptions::Usage();
        return 2;
    }
    if (options->version) {
        std::cout << "lattix " << platform::ApplicationInfo::version() << '\n';
        return 0;
    }
    if (options->help) {
        RegisterSettings();
        std::cout << AppOptions::Help(platform::Settings::Instance().Registered(),
                                      platform::Settings::DefaultFilePath().string());
        return 0;
    }
#ifdef LATTIX_SOURCE_ASSETS
    platform::Resources::SetFallbackRoot(LATTIX_SOURCE_ASSETS);
#endif
    if (!options->replay.empty()) return RunReplay(options->replay);
    if (!options->replayActions.empty()) return RulesCommands::ReplayActions(options->replayActions);
    if (options->simulate > 0) {
        return RulesCommands::Simulate(options->simulate, options->mode, options->player, options->seed.value_or(1));
    }
    std::ifstream file;
    if (!options->script.empty() && options->script != "-") {
        file.open(options->script);
        if (!file) {
            std::cerr << "lattix: cannot read " << options->script << '\n';
            return 2;
        }
    }
    GameSession::Options so;
    so.dataDir = options->dataDir;
    so.seed = options->seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    so.screenWidth = options->windowWidth;
    so.screenHeight = options->windowHeight;
    so.settingOverrides = options->settings;
    so.offline = options->offline;
    std::unique_ptr<InputRecorder> recorder;
    if (!options->record.empty() && !(recorder = InputRecorder::Open(options->record, so, error))) {
        std::cerr << "lattix: " << error << '\n';
        return 2;
    }
    // Beside the input replay, the actions the rules played, replayable without a scene.
    auto recordActions = [&](GameSession& session) -> std::unique_ptr<ActionRecorder> {
        if (options->record.empty()) return nullptr;
        auto actions = ActionRecorder::Open(options->record + ".actions", session.scene(), error);
        if (!actions) std::cerr << "lattix: " << error << '\n';
        return actions;
    };
#ifdef LATTIX_HAVE_SDL
    if (!options->headless) {
        OfferLanguagesWithFonts();
        GameSession session(so);
        if (recorder) recorder->Attach(session);
        const auto actions = recordActions(session);
        return RunWindowed(*options, session, file);
    }
#endif
    so.withSound = true;
    GameSession session(so);
    if (recorder) recorder->Attach(session);
    const auto actions = recordActions(session);
    auto runner = MakeRunner(*options, session, file, {});
    if (!runner && options->frames < 0) {
        std::cerr << "lattix: headless without --script or --frames has nothing to run\n";
        return 2;
    }
    return RunHeadless(*options, session, runner.get());
}
