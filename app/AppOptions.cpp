/*
 * Turns the command line into an AppOptions value, or into nothing and a reason, and builds the
 * text of --help. Parse goes through the arguments once, left to right, and gives up at the first
 * one it cannot take; the check that spans several options waits until all have been read. Help
 * puts the usage above two tables, the options and the settings it is handed, each with its own
 * column width.
 */
#include "AppOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/services/Json.h"

namespace {
// True only when all of `text` is one decimal int. Empty text, a leading space or plus sign, and a
// number too big for int all fail. A minus sign is accepted, so callers test the range themselves.
bool ParseWhole(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops without an error at the first character that is not a digit: "12x" gives 12
    // with `end` on the x, and only the second test refuses it.
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x of either case: "800x600" has it at index 3, giving w 800 and h 600. In
// "800x600x2" the second part is "600x2", which ParseWhole refuses. `w` and `h` may already be
// changed when this returns false, so a caller must drop them then.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string_view text(s);
    // The bounds come last because `w` and `h` hold the typed numbers only once both parts have
    // parsed.
    return ParseWhole(text.substr(0, x), w) && ParseWhole(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

// Views suffice here because the table's texts are string literals, which last as long as the
// program.
struct OptionLine {
    std::string_view option;
    std::string_view meaning;
};

// Every option Parse takes, in the order of the usage.
constexpr std::array<OptionLine, 22> kOptionLines{{
    {"--window WxH", "window size in pixels, 64 to 16384 each (default 540x960)"},
    {"--software", "draw with SDL's software renderer"},
    {"--data-dir DIR", "the data folder (default $XDG_DATA_HOME/lattix or ~/.local/share/lattix)"},
    {"--set KEY=VALUE", "override a setting (repeatable; the settings are listed below)"},
    {"--seed N", "seed of the game's random numbers (default: from the clock)"},
    {"--offline", "point the configuration, SDK and consent downloads nowhere"},
    {"--headless", "run without a window or sound device; needs --script or --frames"},
    {"--script FILE|-", "run an automation script (docs/automation.md); - reads standard input"},
    {"--frames N", "stop after N frames"},
    {"--screenshot FILE", "write the last frame as a PNG picture (needs a window)"},
    {"--record FILE", "record the run's input to a replay file"},
    {"--report-first-frame", "print the wall-clock time of the first frame shown (benchmarks)"},
    {"--replay FILE", "run a replay file headless, alone, and check its state hashes"},
    {"--replay-actions FILE|daily:DATE",
     "play an action log (or the day's counted daily game, kept in the data folder) through the rules "
     "alone and check every digest"},
    {"--show", "with --replay-actions: print each placement and the board it leaves"},
    {"--simulate N", "play N games through the rules alone and print a summary line"},
    {"--mode MODE", "the mode --simulate plays: classic (the default), timed or bomb"},
    {"--player PLAYER", "who plays --simulate's games: greedy (the default) or solver"},
    {"--jobs N", "threads --simulate plays its games on (1 to 64)"},
    {"--max-moves N", "end each of --simulate's games after N placements"},
    {"--version", "print the version and exit"},
    {"-h, --help", "print this help and exit"},
}};

// `text` padded with spaces to `width`, then two more.
std::string Column(std::string_view text, size_t width) {
    std::string out(text);
    // The sizes are unsigned, so the min keeps a text longer than `width` from wrapping round to a
    // huge count; it gets just the two spaces. With width 10, the 8 characters of "--seed N" are
    // followed by 2 + 2 spaces.
    out.append(width - std::min(width, text.size()) + 2, ' ');
    return out;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: lattix [--window WxH] [--software] [--data-dir DIR] [--set KEY=VALUE]... [--seed N]\n"
           "              [--offline]\n"
           "              [--headless] [--script FILE|-] [--frames N] [--screenshot FILE]\n"
           "              [--record FILE] [--report-first-frame]\n"
           "       lattix --replay FILE\n"
           "       lattix --replay-actions FILE|daily:YYYY-MM-DD [--data-dir DIR] [--show]\n"
           "       lattix --simulate N [--mode classic|timed|bomb] [--seed N] [--player greedy|solver]\n"
           "              [--jobs N] [--max-moves N]\n"
           "       lattix --help | --version\n";
}

// Each table is gone through twice, first for its longest name and then to write the lines, since
// the width must be known before the first line.
std::string AppOptions::Help(const std::vector<platform::Settings::Entry>& settings,
                             const std::string& settingsFile) {
    std::string text = std::string(Usage()) + "\nOptions:\n";
    size_t width = 0;
    for (const OptionLine& line : kOptionLines) width = std::max(width, line.option.size());
    for (const OptionLine& line : kOptionLines) {
        text += "  " + Column(line.option, width) + std::string(line.meaning) + "\n";
    }
    text += "\nSettings (--set KEY=VALUE, or in " + settingsFile + "):\n";
    // Starts again from zero, so long option names do not push the settings' descriptions to the
    // right.
    width = 0;
    for (const auto& entry : settings) width = std::max(width, entry.key.size());
    for (const auto& entry : settings) {
        text += "  " + Column(entry.key, width) + entry.description + " (default " +
                platform::Json::Dump(entry.defaultValue) + ")\n";
    }
    return text;
}

// A repeated option overwrites its earlier value, except --set, which collects. --help and
// --version only set flags, so a wrong argument after them still fails the parse. `error` is
// written only on failure.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like, which is how "--script -" works.
        // Stepping `i` here keeps the loop from reading the value as an option.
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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            // Tells a typed 540x960 from the same default, which the --replay check below depends
            // on.
            o.windowSizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            // Only the presence of = is checked; the text is kept whole and in command-line order,
            // not split into key and value here.
            if (v.find('=') == std::string::npos) {
                error = "--set takes KEY=VALUE";
                return std::nullopt;
            }
            o.settings.push_back(v);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull leaves `end` at the start of an empty text, where *end is already the
            // terminator, so emptiness needs its own test. Base 10 makes "0x10" stop at the x and
            // fail.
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
            // Negative counts are refused because -1 is the default that means no limit.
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
        } else if (a == "--show") {
            o.show = true;
        } else if (a == "--simulate") {
            if (!value(v)) return std::nullopt;
            // Zero is refused too: main starts a simulation only for a count above 0.
            if (!ParseWhole(v, o.simulate) || o.simulate < 1 || o.simulate > 10'000'000) {
                error = "--simulate takes a number of games from 1 to 10000000";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            if (!value(o.mode)) return std::nullopt;
        } else if (a == "--player") {
            if (!value(o.player)) return std::nullopt;
        } else if (a == "--jobs") {
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, o.jobs) || o.jobs < 1 || o.jobs > 64) {
                error = "--jobs takes a number of threads from 1 to 64";
                return std::nullopt;
            }
        } else if (a == "--max-moves") {
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, o.maxMoves) || o.maxMoves < 1) {
                error = "--max-moves takes a number of placements";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Compares against the defaults, after the loop, so the order of the options does not matter.
    // `!o.seed` asks whether a seed was given, not its value: --seed 0 also conflicts with
    // --replay. Options not tested here, such as --headless, may stand beside it.
    const bool replayAlone = o.record.empty() && o.script.empty() && o.frames < 0 && o.screenshot.empty() &&
                             !o.seed && o.settings.empty() && !o.windowSizeGiven && o.dataDir.empty();
    if (!o.replay.empty() && !replayAlone) {
        error = "--replay takes the seed, screen, settings and data from the file and runs alone";
        return std::nullopt;
    }
    return o;
}
