#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Settings.h"

// The command line of the game.
struct AppOptions {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;
    std::string dataDir;
    std::vector<std::string> settings;  // KEY=VALUE
    std::optional<uint64_t> seed;
    std::string script;      // a file, or "-" for standard input
    int frames = -1;         // stop after this many frames
    std::string screenshot;  // written after the last frame
    std::string record;      // a replay file to write
    std::string replay;      // a replay file to run, headless, alone
    std::string replayActions;  // an action log to run through the rules alone, or daily:YYYY-MM-DD
    bool show = false;          // the replayed placements drawn as text
    int simulate = -1;          // games to play through the rules alone
    std::string mode = "classic";
    std::string player = "greedy";
    int jobs = 1;                  // threads of a simulation
    int maxMoves = 1'000'000;      // placements after which a simulated game stops
    bool softwareRenderer = false;
    bool offline = false;
    bool reportFirstFrame = false;  // print the wall-clock time of the first present (benchmarks)
    bool help = false;
    bool version = false;

    // Nothing when the command line is wrong; `error` then says why.
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
    // The text of --help: the usage, every option on a line of its own, then every setting with
    // its default and meaning. Ends with a newline.
    static std::string Help(const std::vector<platform::Settings::Entry>& settings,
                            const std::string& settingsFile);
};
