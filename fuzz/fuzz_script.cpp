// An automation script run on the real game, headless, for a bounded number of frames a script.
// The game lives across inputs (building it takes far longer than a run). Lines that would write
// files (dump FILE, screenshot FILE) lose their file name.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FuzzInput.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace {

constexpr int kFramesPerScript = 300;

// Made before the fuzzing starts and never destroyed: at exit the engine's singletons may go
// first, and a game ends through its own quit, not through static destructors.
GameSession* session = nullptr;

std::string WithoutFileNames(std::string_view script) {
    std::istringstream in{std::string(script)};
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        out += command == "dump" || command == "screenshot" ? command : line;
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lattix_fuzz::QuietLogs();
    platform::Resources::SetRoot(LATTIX_SOURCE_ASSETS);
    std::string folder = (std::filesystem::temp_directory_path() / "lattix-fuzz-XXXXXX").string();
    GameSession::Options options;
    options.dataDir = ::mkdtemp(folder.data());
    options.withSound = false;
    options.offline = true;
    options.screenWidth = 270;
    options.screenHeight = 480;
    session = new GameSession(options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptRunner runner(session->scene(), {});
    std::ostringstream dumps;
    runner.SetOutput(&dumps);
    runner.LoadText(WithoutFileNames(lattix_fuzz::Text(data, size)));
    for (int frame = 0; frame < kFramesPerScript && runner.BeforeFrame(); ++frame) {
        session->world().Frame(1.0 / 60.0);
    }
    return 0;
}
