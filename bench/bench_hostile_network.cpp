// The whole game (headless, paced at 60 frames a second of real time) while its outside services
// misbehave, next to the same game with well-behaved servers (the reference). Each case reports
// the worst and the mean main-thread frame, the worst frame in main-thread CPU time (which a
// busy machine's scheduling does not inflate) and the process's peak memory during the case.
// All servers are on 127.0.0.1; names under ".stalled.test" go to a resolver that never answers.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/HostilePayloads.h"
#include "fixtures/RawServer.h"
#include "fixtures/StalledResolver.h"
#include "fixtures/TlsServer.h"
#include "game/scene/GameSession.h"
#include "platform/engine/Image.h"
#include "platform/services/LoopbackServers.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "sdk/manager/SdkManager.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One sixtieth of a second, rounded to whole microseconds. RunGame counts it from the start of a
// frame, so the frame's own work is part of it.
constexpr auto kFrame = std::chrono::microseconds(16'667);
// Real time, not game time: at 60 frames a second a case runs at most about 360 frames, and fewer
// when frames overrun.
constexpr auto kCaseLength = 6s;
constexpr int kMoreGamesFrame = 45;  // the player opens the more-games list

// Peak resident memory since the last reset, in megabytes.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line looks like "VmHWM:   204800 kB". Six characters are the label, stod skips the
        // blanks and stops at the unit, and dividing by 1024 turns 204800 kB into 200 MB. A system
        // without this file or line yields 0.
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Counts the calling thread alone, and only while it runs, so sleeping and being scheduled out add
// nothing. Both readings of a pair must therefore come from the thread that runs the frame.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void ResetPeakMemory() {
    // On Linux, writing 5 here lowers VmHWM to the memory resident now, not to zero. What earlier
    // cases still hold, such as kept servers, stays in the next peak. The temporary stream closes
    // at the end of the statement, which flushes the write.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Brace initialisation fills these in order: app configuration, SDK configuration, EEA answer. A
// case that mixes servers has to keep that order.
struct Endpoints {
    std::string appConfig, sdkConfig, eea;
    static Endpoints All(const std::string& url) { return {url, url, url}; }
};

// The publisher's endpoints, well behaved: a small app configuration, the EEA answer, the SDK
// configuration of the case and 64 x 64 icons.
class GoodServer {
  public:
    GoodServer() {
        platform::Image icon(64, 64);
        // The product wraps at 256, which gives varied bytes in all four channels instead of one
        // flat colour.
        for (size_t i = 0; i < icon.rgba.size(); ++i) icon.rgba[i] = static_cast<uint8_t>(i * 7);
        std::string png;
        // The encoder may hand over its output in several pieces, so the callback appends to the
        // string passed as context.
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
            },
            &png, icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4);
        auto& routes = server_.routes();
        routes.set_keep_alive_max_count(1);  // no thread waits on an idle connection
        routes.Get("/app_config.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"dict":{"show_ads":true}})", "application/json");
        });
        routes.Get("/eea", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"is_request_in_eea_or_unknown":false})", "application/json");
        });
        // A type the server does not compress: its brotli would take seconds over 20,000 apps.
        routes.Get("/sdk.json", [this](const httplib::Request&, httplib::Response& res) {
            // Read when the request arrives, not when the route is registered, so one server can
            // serve a different configuration in each case.
            res.set_content(sdkConfig_, "application/vnd.quillon.config");
        });
        // The pattern matches whatever icon name is asked for. The picture is captured by value
        // because the local string ends with the constructor.
        routes.Get(R"(/icons/.*)", [png](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        routes.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture_, "application/octet-stream");
        });
        // Comes last, so that no request can meet a half-filled route table.
        server_.Start();
    }

    // Before any request arrives.
    void SetApps(int count, const std::string& iconPath = "") {
        nlohmann::json apps = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            const std::string id = "com.quillon.game" + std::to_string(i);
            apps.push_back({{"name", "Game " + std::to_string(i)},
                            {"description", "About game " + std::to_string(i)},
                            {"iconUrl", Url(iconPath.empty() ? "/icons/" + id + ".png" : iconPath)},
                            {"packageId", id},
                            {"status", "New"},
                            {"bannerStyle", i % 3},
                            {"gplayUrl", "https://127.0.0.1/store/apps/details?id=" + id},
                            {"sortIndex", i},
                            {"promoteIcon", true}});
        }
        // Replaces the whole configuration of the previous case, so each case that uses the good
        // server has to set its own apps.
        sdkConfig_ = nlohmann::json{
            {"privacyPage", "https://127.0.0.1/privacy"},
            {"termsPage", "https://127.0.0.1/terms"},
            {"supportEmail", "support@quillon-games.example"},
            {"promotionEnabled", true},
            {"appInfos",
             apps}}.dump();
    }
    void SetPicture(std::string bytes) { picture_ = std::move(bytes); }

    std::string Url(const std::string& path) const { return server_.Url(path); }
    Endpoints Good() const { return {Url("/app_config.json"), Url("/sdk.json"), Url("/eea")}; }

  private:
    std::string sdkConfig_ = "{}";
    std::string picture_;
    // Declared after the two strings its handlers read, so it would be destroyed before them.
    lattix_test::LoopbackServer server_;
};

struct Result {
    double worstMs = 0;
    double worstCpuMs = 0;
    double meanMs = 0;
    double peakMb = 0;
    int frames = 0;
};

// One run of the game against the given endpoints; frames are paced as a 60 Hz display would.
Result RunGame(const Endpoints& endpoints, bool openMoreGames) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string. A fresh
    // folder for each run means no configuration or setting saved by an earlier case is found.
    std::string pattern = (std::filesystem::temp_directory_path() / "lattix-net-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    platform::HttpClient& client = platform::HttpClient::Instance();
    // The client is shared by the process, so these limits are set before the session starts. Both
    // are well below the six seconds of a case, which leaves time to see the game after a request
    // has been given up.
    client.SetConnectTimeout(1500ms);
    client.SetRequestTimeout(2500ms);
    // The endpoints are already built by now, as they are the caller's argument. Short-lived
    // memory used to make a payload is thus left out of the peak, while starting the game is
    // included.
    ResetPeakMemory();
    Result result;
    {
        // The session lives in this inner scope so that it is gone before its folder is removed.
        // The peak is read after the scope too, so it covers shutting down.
        GameSession::Options options;
        options.dataDir = folder;
        options.screenWidth = 270;
        options.screenHeight = 480;
        options.withSound = false;
        options.settingOverrides = {
            "app_config.url=" + endpoints.appConfig, "app_config.retry_seconds=1",
            "sdk.config_url=" + endpoints.sdkConfig, "sdk.retry_seconds=1",
            "consent.eea_url=" + endpoints.eea,      "consent.setting=NotRequired"};
        GameSession session(options);
        double total = 0;
        const auto end = Clock::now() + kCaseLength;
        for (int frame = 0; Clock::now() < end; ++frame) {
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            // Opened inside the timed part, so building the list counts towards this frame. Frame
            // 45 is about 0.75 s into the game, and it does not wait for the configuration to
            // arrive.
            if (openMoreGames && frame == kMoreGamesFrame) {
                if (auto* manager = Quillon::Sdk::SdkManager::Instance()) {
                    manager->ShowMoreGamesPopup();
                }
            }
            // Game time advances by a fixed step even if the previous frame ran late, so a stall
            // shows in the measured times and not as a larger step.
            session.world().Frame(1.0 / 60.0);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpuMs = ThreadCpuMs() - cpuStart;
            // The first frame starts the whole scene; it is not the network's doing.
            if (frame > 0) {
                result.worstMs = std::max(result.worstMs, ms);
                result.worstCpuMs = std::max(result.worstCpuMs, cpuMs);
                total += ms;
                ++result.frames;
            }
            // Sleeping happens after both clocks were read, so it is in neither figure. A frame of
            // 50 ms finds its deadline past and goes straight on; the next deadline counts from
            // that frame's own start, so lost frames are not caught up.
            std::this_thread::sleep_until(start + kFrame);
        }
        // If the first frame alone used up the six seconds there are no counted frames, and the
        // mean stays 0.
        result.meanMs = result.frames > 0 ? total / result.frames : 0;
    }
    result.peakMb = PeakMegabytes();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return result;
}

void Report(benchmark::State& state, const Result& result) {
    state.counters["worst_frame_ms"] = result.worstMs;
    state.counters["worst_frame_cpu_ms"] = result.worstCpuMs;
    state.counters["mean_frame_ms"] = result.meanMs;
    state.counters["peak_MB"] = result.peakMb;
    state.counters["frames"] = result.frames;
}

void RunCase(benchmark::State& state, const std::function<Endpoints()>& setUp,
             bool openMoreGames = false) {
    // Setting the variable to anything, even to nothing, turns the log on.
    platform::Log::SetStderrEnabled(std::getenv("LATTIX_BENCH_LOG") != nullptr);
    // Derived from the path of this source file as it was given to the compiler: two parents up is
    // the project folder, so the source tree has to be present at run time.
    platform::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                 "assets");
    for (auto _ : state) {
        // The set-up runs once for each iteration and completes before RunGame begins, so its cost
        // is in none of the reported counters.
        Report(state, RunGame(setUp(), openMoreGames));
    }
}

GoodServer& Good() {
    static GoodServer* server = new GoodServer();  // lives as long as transfers may
    return *server;
}

template <class Server>
Server& Keep(std::unique_ptr<Server> server) {
    static std::vector<std::shared_ptr<void>> kept;  // servers outlive the client's transfers
    // Taken before the pointer is moved away; it stays valid because the object itself does not
    // move. As shared_ptr<void>, the list can hold the server and still destroy it as its real
    // type.
    Server& ref = *server;
    kept.push_back(std::shared_ptr<Server>(std::move(server)));
    return ref;
}

lattix_test::RawServer& Raw(lattix_test::RawServer::Script script) {
    return Keep(std::make_unique<lattix_test::RawServer>(std::move(script)));
}

void Reference(benchmark::State& state) {
    RunCase(
        state,
        [] {
            // The apps have to be set before the endpoints are handed out, since the game may ask
            // for them as soon as it starts.
            Good().SetApps(5);
            return Good().Good();
        },
        true);
}

void NameServerNeverAnswers(benchmark::State& state) {
    // Longer than the client's limits of 1.5 s and 2.5 s, so those run out while the lookup is
    // still hanging.
    lattix_test::StalledResolver::SetStallLimit(4s);
    RunCase(state, [] {
        return Endpoints::All("http://config" + std::string(lattix_test::StalledResolver::kDomain) +
                              "/c.json");
    });
}

void AcceptsAndNeverAnswers(benchmark::State& state) {
    RunCase(state, [] {
        auto& silent = Keep(std::make_unique<lattix_test::SilentServer>());
        return Endpoints::All(silent.Url("/c.json"));
    });
}

// Every endpoint at one raw server that plays `script`.
void RawCase(benchmark::State& state, lattix_test::RawServer::Script script) {
    RunCase(state, [&script] { return Endpoints::All(Raw(script).Url("/c.json")); });
}

void TricklesAByteASecond(benchmark::State& state) {
    // At a byte a second, a hundred bytes would take 100 s, so data keeps arriving but the body
    // cannot end within the case.
    RawCase(state, {lattix_test::RawServer::Head(), std::string(100, '{'), 1, 1, 1000ms});
}

void Body50MB(benchmark::State& state) {
    // A block of 65,536 bytes sent 800 times makes 52,428,800 bytes. Blanks are legal before a
    // JSON value, so the content alone gives no early reason to stop.
    RawCase(state, {lattix_test::RawServer::Head(), std::string(1 << 16, ' '), 800});
}

void GzipBomb(benchmark::State& state) {
    // The header makes the small body count as compressed; 1 << 30 asks for 1 GiB.
    RawCase(state, {lattix_test::RawServer::Head("Content-Encoding: gzip\r\n"),
                    lattix_test::GzipBomb(size_t{1} << 30)});
}

void RedirectLoop(benchmark::State& state) {
    RawCase(state, {lattix_test::RawServer::Redirect("/again")});
}

void RedirectToOtherSchemes(benchmark::State& state) {
    RunCase(state, [] {
        auto& file = Raw({lattix_test::RawServer::Redirect("file:///etc/passwd")});
        auto& ftp = Raw({lattix_test::RawServer::Redirect("ftp://127.0.0.1:21/x")});
        // The first server answers for both the app configuration and the EEA address, the second
        // for the SDK configuration, so both schemes are met in one run.
        return Endpoints{file.Url("/a.json"), ftp.Url("/s.json"), file.Url("/eea")};
    });
}

void SelfSignedTls(benchmark::State& state) {
    RunCase(state, [] {
        auto& tls = Keep(std::make_unique<lattix_test::TlsServer>());
        // A valid answer waits behind the certificate, so the TLS handshake is the only thing out
        // of the ordinary here.
        tls.routes().Get("/c.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        tls.Start();
        return Endpoints::All(tls.Url("/c.json"));
    });
}

// Three apps whose icons are all `picture`; the player opens the more-games list.
void PictureCase(benchmark::State& state, std::string (*picture)()) {
    RunCase(
        state,
        [picture] {
            // The picture is made during set-up, outside the measured frames. A plain function
            // pointer is enough, as the callers' lambdas capture nothing.
            Good().SetPicture(picture());
            Good().SetApps(3, "/picture");
            return Good().Good();
        },
        true);
}

void Png16384Icon(benchmark::State& state) {
    // Decoded to four bytes a pixel, this would be 1 GiB.
    PictureCase(state, [] { return lattix_test::GreyPng(16384, 16384); });
}

void JpegClaiming65000Icon(benchmark::State& state) {
    // Just under the 65,535 that a JPEG header can state for a side. At four bytes a pixel the
    // claimed size is about 16.9 GB.
    PictureCase(state, [] { return lattix_test::JpegClaiming(65000, 65000); });
}

void ProgressiveJpegClaiming16000Icon(benchmark::State& state) {
    // The last argument selects the progressive form, where a decoder usually has to hold the
    // coefficients of the whole picture before it can finish a row.
    PictureCase(state, [] { return lattix_test::JpegClaiming(16000, 16000, true); });
}

void Apps(benchmark::State& state) {
    RunCase(
        state,
        [&state] {
            // Without an icon path each app has its own icon address, so the number of possible
            // downloads grows with the list.
            Good().SetApps(static_cast<int>(state.range(0)));
            return Good().Good();
        },
        true);
}

// One iteration for each case: a run already lasts a fixed six seconds, and Report overwrites the
// counters, so of several runs only the last would show.
BENCHMARK(Reference)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NameServerNeverAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AcceptsAndNeverAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TricklesAByteASecond)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Body50MB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GzipBomb)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RedirectLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RedirectToOtherSchemes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SelfSignedTls)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Png16384Icon)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegClaiming65000Icon)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressiveJpegClaiming16000Icon)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Apps)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
