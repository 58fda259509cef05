#include "AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {
bool ParseWhole(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string_view text(s);
    return ParseWhole(text.substr(0, x), w) && ParseWhole(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: lattix [--window WxH] [--software] [--data-dir DIR] [--set KEY=VALUE]... [--seed N]\n"
           "              [--offline]\n"
           "              [--headless] [--script FILE|-] [--frames N] [--screenshot FILE]\n"
           "              [--record FILE] [--report-first-frame]\n"
           "       lattix --replay FILE\n"
           "       lattix --replay-actions FILE\n"
           "       lattix --simulate N [--mode classic|timed|bomb] [--seed N] [--player greedy]\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.softwareRenderer = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--report-first-frame") {
            o.reportFirstFrame = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            o.windowSizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            if (v.find('=') == std::string::npos) {
                error = "--set takes KEY=VALUE";
                return std::nullopt;
            }
            o.settings.push_back(v);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (*end || v.empty()) {
                error = "--seed takes a number";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.frames = static_cast<int>(std::strtol(v.c_str(), &end, 10));
            if (*end || o.frames < 0) {
                error = "--frames takes a count";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--replay-actions") {
            if (!value(o.replayActions)) return std::nullopt;
        } else if (a == "--simulate") {
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, o.simulate) || o.simulate < 1 || o.simulate > 10'000'000) {
                error = "--simulate takes a number of games from 1 to 10000000";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            if (!value(o.mode)) return std::nullopt;
        } else if (a == "--player") {
            if (!value(o.player)) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    const bool replayAlone = o.record.empty() && o.script.empty() && o.frames < 0 && o.screenshot.empty() &&
                             !o.seed && o.settings.empty() && !o.windowSizeGiven && o.dataDir.empty();
    if (!o.replay.empty() && !replayAlone) {
        error = "--replay takes the seed, screen, settings and data from the file and runs alone";
        return std::nullopt;
    }
    return o;
}
