#pragma once
// Records games in-process into text, as `--record` would, and replays the text.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/scene/GameSession.h"
#include "game/scene/automation/InputRecorder.h"
#include "game/scene/automation/ReplayFile.h"
#include "game/scene/automation/Replayer.h"
#include "game/scene/automation/ScriptRunner.h"
#include "game/scene/automation/StateDump.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "platform/services/TempFolder.h"

namespace lattix::testing {

class ReplayFixture : public ::testing::Test {
  protected:
    // Time step of each frame; the default is the headless one.
    using FrameTimes = std::function<double(int frame)>;

    ReplayFixture() {
        platform::Resources::SetRoot(LATTIX_SOURCE_ASSETS);
        platform::Log::SetStderrMinimumLevel(platform::LogLevel::Warning);
    }
    ~ReplayFixture() override { platform::Resources::SetRoot({}); }

    GameSession::Options SessionOptions(uint64_t seed) const {
        GameSession::Options o;
        o.dataDir = temp_.path();
        o.seed = seed;
        o.screenWidth = 270;  // small pictures keep the art cheap
        o.screenHeight = 480;
        o.withSound = false;
        o.settingOverrides = LoopbackOnly();
        return o;
    }

    // Outside services pointed at a closed port of this machine; no consent dialog over the board.
    static std::vector<std::string> LoopbackOnly() {
        return {"app_config.url=http://127.0.0.1:9/config.json", "app_config.retry_seconds=0",
                "sdk.config_url=http://127.0.0.1:9/sdk.json",    "sdk.retry_seconds=0",
                "consent.eea_url=http://127.0.0.1:9/eea",        "consent.setting=NotRequired"};
    }

    void TutorialDone() {
        platform::Preferences prefs;
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetString("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})");
        prefs.Flush();
        prefs.Close();
    }

    // Runs the script to its end in a session of the data folder; `beforeFrame` may add what a
    // window would (raw events, pauses, a new screen size) before frame n.
    void Play(GameSession& session, const std::string& script, const FrameTimes& times,
              const std::function<void(int)>& beforeFrame = {}) {
        ScriptRunner runner(session.scene(), {});
        std::ostringstream dumps;
        runner.SetOutput(&dumps);
        runner.LoadText(script);
        for (int n = 0; n < 100000 && runner.BeforeFrame(); ++n) {
            if (beforeFrame) beforeFrame(n);
            session.world().Frame(times ? times(n) : 1.0 / 60.0);
        }
        ASSERT_EQ(runner.exitCode(), 0) << runner.message();
    }

    // The replay file of one session run by this script.
    std::string Record(const std::string& script, uint64_t seed, const FrameTimes& times = {},
                       const std::function<void(int)>& beforeFrame = {}) {
        std::ostringstream file;
        const GameSession::Options options = SessionOptions(seed);
        InputRecorder recorder(file, InputRecorder::Snapshot(options));
        {
            GameSession session(options);
            recorder.Attach(session);
            Play(session, script, times, beforeFrame);
            recordedScore_ = StateDump::Capture(session.scene())["score"].get<int>();
        }
        return file.str();
    }

    static Replayer::Result Replay(const std::string& text) {
        std::istringstream in(text);
        return Replayer::Run(in);
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::string Join(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        return text;
    }
    static std::vector<ReplayFile::Line> Parsed(const std::string& text) {
        std::vector<ReplayFile::Line> out;
        std::string error;
        for (const auto& l : Lines(text)) {
            auto line = ReplayFile::Parse(l, error);
            EXPECT_TRUE(line.has_value()) << l << ": " << error;
            if (line) out.push_back(std::move(*line));
        }
        return out;
    }
    static ReplayCheck EndOf(const std::string& text) {
        const auto lines = Parsed(text);
        const auto* end = lines.empty() ? nullptr : std::get_if<ReplayCheck>(&lines.back());
        EXPECT_TRUE(end && end->end) << "no end line";
        return end ? *end : ReplayCheck{};
    }

    platform::testing::TempFolder temp_;
    int recordedScore_ = 0;
};

}  // namespace lattix::testing
