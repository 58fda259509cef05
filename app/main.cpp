// Lattix: reads the command line, picks a backend, builds the scene and runs the loop.
#include <chrono>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <iostream>
#include <memory>

#include "AppOptions.h"
#include "QuitSignals.h"
#include "RulesCommands.h"
#include "StdinLines.h"
#include "common/ads/MobileAdsManager.h"
#include "common/services/AppConfigManager.h"
#include "common/services/LocalizationManager.h"
#include "game/board/PlayManager.h"
#include "game/meta/ServerManager.h"
#include "game/scene/FirstFramePainter.h"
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
    PlayManager::RegisterSettings();
    ServerManager::RegisterSettings();
}

std::unique_ptr<ScriptRunner> MakeRunner(const AppOptions& o, GameSession& session, std::ifstream& file,
                                         std::function<bool(const std::string&)> screenshot) {
    if (o.script.empty()) return nullptr;
    auto runner = std::make_unique<ScriptRunner>(session.scene(), std::move(screenshot));
    if (o.script == "-") {
        runner->SetSource([lines = std::make_shared<StdinLines>()](std::string& line) { return lines->Next(line); });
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
    // The ad SDK's delays count the game's time, as everything else of a headless run does: the
    // same script gives the same game however fast the machine runs it.
    platform::AdMediationSdk::Instance().UseGameClock();
    for (int n = 0;; ++n) {
        if (QuitSignals::Requested()) {
            platform::Log::Info("lattix: signal " + std::to_string(QuitSignals::Signal()) +
                                ", quitting");
            break;
        }
        if (runner && !runner->BeforeFrame()) break;
        if (!runner && o.frames < 0) break;  // nothing to run
        if (o.frames >= 0 && n >= o.frames) break;
        platform::AdMediationSdk::Instance().AdvanceClock(n == 0 ? 0 : frame);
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

using ActionRecording = std::function<std::unique_ptr<ActionRecorder>(GameSession&)>;

int RunWindowed(const AppOptions& o, const GameSession::Options& sessionOptions,
                InputRecorder* recorder, std::ifstream& file, const ActionRecording& recordActions) {
    std::unique_ptr<GameSession> built;
    std::unique_ptr<FirstFramePainter> painter;
    platform::SdlBackend backend;
    platform::SdlOptions so;
    so.width = o.windowWidth;
    so.height = o.windowHeight;
    so.softwareRenderer = o.softwareRenderer;
    // While the window opens: the languages the fonts can show, the scene, and the pictures the
    // first frame shows. The window's fonts are looked up in a font list of their own.
    const bool open = backend.Open(so, [&] {
        OfferLanguagesWithFonts();
        built = std::make_unique<GameSession>(sessionOptions);
        painter = std::make_unique<FirstFramePainter>(built->scene());
    });
    GameSession& session = *built;
    if (recorder) recorder->Attach(session);
    const auto actions = recordActions(session);
    if (!open) return 3;
    // A player is at the window: the rewarded-video overlay waits for its close button.
    platform::AdMediationSdk::Instance().SetPlayerPresent(true);
    auto runner = MakeRunner(o, session, file, [&backend](const std::string& path) { return backend.SaveScreenshot(path); });
    int frames = 0;
    bool screenshotFailed = false;
    bool reported = !o.reportFirstFrame;
    backend.Run(
        session.world(),
        [&] {
            ++frames;
            if (o.frames >= 0 && frames >= o.frames) {
                if (!o.screenshot.empty()) screenshotFailed = !backend.SaveScreenshot(o.screenshot);
                return false;
            }
            return !runner || runner->BeforeFrame();
        },
        [&reported] {
            if (reported) return;
            reported = true;
            // The same line the minimal SDL program prints, so start-up benchmarks read both.
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
            std::printf("presented %lld.%09lld\n", static_cast<long long>(ns / 1000000000),
                        static_cast<long long>(ns % 1000000000));
            std::fflush(stdout);
        });
    if (screenshotFailed) return 2;
    return Finish(runner.get());
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures and sound buffers are big and short-lived: kept out of the heap, their memory goes
    // back when they are freed (glibc would otherwise raise this threshold after the first one).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    if (!options->replayActions.empty()) {
        return RulesCommands::ReplayActions(options->replayActions, options->dataDir, options->show);
    }
    if (options->simulate > 0) {
        return RulesCommands::Simulate({options->simulate, options->mode, options->player, options->seed.value_or(1),
                                        options->jobs, options->maxMoves});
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
        return RunWindowed(*options, so, recorder.get(), file, recordActions);
    }
#endif
    so.withSound = true;
    QuitSignals::Install();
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
