// Start-up and memory of the windowed game, each beside the minimal SDL2 program (a window, a
// clear, a present: tools/sdl_minimal.cpp) in the same run, both launched as processes:
// - start to first presented frame: from just before the process is started to the first present
//   (both print its wall-clock time), with the machine's default renderer (needs a display, e.g.
//   Xvfb) and with the software renderer on SDL's offscreen driver;
// - peak memory (maximum resident set) of 5 s on the home screen, with each renderer (on the
//   display when there is one, else software on the offscreen driver), also beside the minimal
//   program drawing one small picture a frame (what showing any picture costs the renderer).
// The game runs offline, in a data folder of its own, with SDL's dummy sound driver (its music is
// made and converted as on a machine with sound). Medians of the runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Figures.h"

namespace {

enum Program { kMinimal = 0, kGame = 1, kMinimalPicture = 2 };
enum Renderer { kDefault = 0, kSoftware = 1 };

constexpr int kStartRuns = 7;
constexpr int kMemoryRuns = 3;
constexpr double kHomeSeconds = 5;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool HasDisplay() {
    return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
}

struct Outcome {
    bool ok = false;
    double firstFrame = -1;  // seconds from start; negative when no frame was reported
    double peakMb = 0;
};

// Starts the program with `args` and `env` added, reads its standard output to the end.
Outcome Launch(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env) {
    int out[2];
    if (pipe(out) != 0) return {};
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Outcome outcome;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakMb = double(usage.ru_maxrss) / 1024.0;
    if (const size_t at = text.find("presented "); at != std::string::npos) {
        outcome.firstFrame = std::atof(text.c_str() + at + 10) - start;
    }
    return outcome;
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh data folder for each run of the game.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lattix-start-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct Setup {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
};

// What runs for one row: the program, its renderer, its video driver and how long it stays on the
// home screen (0: it stops after its first frame).
Setup MakeSetup(Program program, Renderer renderer, bool offscreen, double seconds,
                const DataFolder& data) {
    Setup s;
    s.env = {{"SDL_AUDIODRIVER", "dummy"}};
    if (offscreen) s.env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    if (program != kGame) {
        s.args = {LATTIX_SDL_MINIMAL_PATH};
        if (renderer == kSoftware) s.args.push_back("--software");
        if (program == kMinimalPicture) s.args.push_back("--picture");
        if (seconds > 0) s.args.insert(s.args.end(), {"--seconds", std::to_string(seconds)});
        return s;
    }
    s.args = {LATTIX_GAME_PATH, "--offline", "--report-first-frame", "--data-dir",
              data.path().string()};
    if (renderer == kSoftware) s.args.push_back("--software");
    if (seconds > 0) {
        // In a window a script waits real seconds.
        const std::string script = (data.path() / "home.lattix").string();
        std::ofstream(script) << "wait " << seconds << "\nquit\n";
        s.args.insert(s.args.end(), {"--script", script});
    } else {
        s.args.insert(s.args.end(), {"--frames", "1"});
    }
    return s;
}

const char* Name(Program p) {
    if (p == kMinimalPicture) return "minimal_picture";
    return p == kMinimal ? "minimal" : "lattix";
}
const char* Name(Renderer r) {
    return r == kSoftware ? "software" : "default";
}

// Runs the program of range(0) with the renderer of range(1) once per iteration, `seconds` on the
// home screen (0: to its first frame), and gives `measure` of each run; empty when it cannot run.
template <class Measure>
std::vector<double> Runs(benchmark::State& state, double seconds, bool offscreen, Measure measure) {
    const auto program = static_cast<Program>(state.range(0));
    const auto renderer = static_cast<Renderer>(state.range(1));
    state.SetLabel(std::string(Name(program)) + ", " + Name(renderer) +
                   (offscreen ? " (offscreen driver)" : ""));
    if (renderer == kDefault && !HasDisplay()) {
        state.SkipWithError("no display for the default renderer");
        return {};
    }
    std::vector<double> values;
    for (auto _ : state) {
        DataFolder data;
        const Setup setup = MakeSetup(program, renderer, offscreen, seconds, data);
        const Outcome o = Launch(setup.args, setup.env);
        if (!o.ok || (seconds == 0 && o.firstFrame < 0)) {
            state.SkipWithError("the program failed or showed no frame");
            return {};
        }
        values.push_back(measure(o));
        if (seconds == 0) state.SetIterationTime(o.firstFrame);
    }
    return values;
}

std::string FigureName(const char* what, benchmark::State& state) {
    return std::string(what) + Name(static_cast<Renderer>(state.range(1))) + "." +
           Name(static_cast<Program>(state.range(0)));
}

// range(0): program; range(1): renderer. Software runs use the offscreen driver.
void BM_StartToFirstFrame(benchmark::State& state) {
    const auto firsts =
        Runs(state, 0, state.range(1) == kSoftware, [](const Outcome& o) { return o.firstFrame; });
    if (firsts.empty()) return;
    state.counters["first_frame_ms"] = Median(firsts) * 1000;
    bench::Figure(FigureName("first_frame_s.", state), Median(firsts));
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"lattix", "software"})
    ->ArgsProduct({{kMinimal, kGame}, {kDefault, kSoftware}})
    ->Iterations(kStartRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// range(0): program; range(1): renderer (software on the offscreen driver without a display).
void BM_PeakMemoryHome5s(benchmark::State& state) {
    const bool offscreen = state.range(1) == kSoftware && !HasDisplay();
    const auto peaks =
        Runs(state, kHomeSeconds, offscreen, [](const Outcome& o) { return o.peakMb; });
    if (peaks.empty()) return;
    state.counters["peak_MB"] = Median(peaks);
    bench::Figure(FigureName("peak_mb.", state), Median(peaks));
}
BENCHMARK(BM_PeakMemoryHome5s)
    ->ArgNames({"lattix", "software"})
    ->ArgsProduct({{kMinimal, kGame, kMinimalPicture}, {kDefault, kSoftware}})
    ->Iterations(kMemoryRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

LATTIX_BENCH_MAIN();
