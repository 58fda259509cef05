// Games recorded in-process replay to the same state hashes; a changed recording stops the replay
// at the first hash after the change.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "game/scene/automation/ReplayFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/sdks/AdMediationSdk.h"

using lattix::testing::ReplayFixture;
using json = nlohmann::ordered_json;

namespace {

// Shared by several tests. TamperTest needs at least one press in it whose release follows before
// the next hash check, so changes to the waits or moves can leave it without a target.
constexpr const char* kScript = R"(start classic
wait 0.3  # the menu takes touches while it fades out
autoplay 2
wait 1
autoplay 2
wait 1
autoplay 2
wait 0.5
back
wait 0.3
back
pause
resume
autoplay 4
wait 1
)";

class ReplayTest : public ReplayFixture {
  protected:
    // Runs before a session opens the data folder, so recordings start with the tutorial already
    // marked as done.
    void SetUp() override { TutorialDone(); }

    // Compares the replay with the end line of the recording: the same number of frames and the
    // same final hash. Hashes are compared as text so that a failure prints them as they appear in
    // the file.
    void ExpectReplaysExactly(const std::string& text) {
        const ReplayCheck end = EndOf(text);
        const Replayer::Result result = Replay(text);
        EXPECT_EQ(result.exitCode, 0) << result.message;
        EXPECT_EQ(result.frames, end.frame);
        EXPECT_EQ(ReplayFile::HashText(result.finalHash), ReplayFile::HashText(end.hash));
    }
};

TEST_F(ReplayTest, ScriptedGameReplaysToTheSameHashes) {
    const std::string text = Record(kScript, 11);
    // A game in which nothing was placed would replay correctly without proving much, so the
    // script must have scored and, below, passed through at least three different states.
    ASSERT_GT(recordedScore_, 0);
    std::set<uint64_t> hashes;
    for (const auto& line : Parsed(text)) {
        if (auto* check = std::get_if<ReplayCheck>(&line)) hashes.insert(check->hash);
    }
    ASSERT_GE(hashes.size(), 3u) << "the state should change as the game is played";
    ExpectReplaysExactly(text);
}

TEST_F(ReplayTest, ResumedGameReplaysFromTheDataItStartedFrom) {
    {
        // This session leaves a half-played game in the data folder. The inner scope destroys it
        // before Record opens a second session on the same folder.
        GameSession session(SessionOptions(4));
        Play(session, "start classic\nwait 0.3\nautoplay 4\nwait 1\n", {});
    }
    const std::string text = Record("start classic\nwait 0.3\nautoplay 3\nwait 1\n", 5);
    ExpectReplaysExactly(text);

    // Without the stored board and scores the same input makes another game.
    std::vector<std::string> lines = Lines(text);
    json header = json::parse(lines[0]);
    // Makes sure that the header really carried the stored board, otherwise removing it below
    // would prove nothing.
    ASSERT_TRUE(header["prefs"].contains("data_in_game"));
    // The game settings are kept so that the tutorial stays off and the missing board and save are
    // what makes the difference. The file is still well formed, so the replay ends with 1 and not
    // 2.
    header["prefs"] = json::object({{"game_settings", header["prefs"]["game_settings"]}});
    header["save"] = nullptr;
    lines[0] = header.dump();
    EXPECT_EQ(Replay(Join(lines)).exitCode, 1);
}

TEST_F(ReplayTest, WindowFramesPlayedByHandReplayHeadless) {
    // Uneven frame times with hitches and one stall longer than the engine takes in a frame.
    uint32_t lcg = 12345;
    auto times = [&lcg](int n) {
        // Unsigned overflow wraps, so the sequence is the same on each run. The remainder is 0 to
        // 11999, which makes the jitter -0.004 to just under 0.008 s: ordinary frames last about
        // 0.0127 to 0.0247 s and each 97th about 0.066 to 0.078 s.
        lcg = lcg * 1664525u + 1013904223u;
        const double jitter = ((lcg >> 8) % 12000) * 1e-6 - 0.004;
        if (n == 200) return 0.6;
        return n % 97 == 0 ? 0.07 + jitter : 1.0 / 60.0 + jitter;
    };
    // Called with n before frame n is run, so what it queues or calls belongs to that frame.
    auto window = [](int n) {
        if (n == 0) {
            // Differs from the 270 by 480 of the session options, so the replay gets the right
            // size only if the change itself was recorded.
            platform::Screen::SetSize(288, 512);  // the window's drawable size
            platform::AdMediationSdk::Instance().SetPlayerPresent(true);
        }
        if (n == 5) {
            // A quick double tap that arrived in one poll of the window's events.
            for (int i = 0; i < 2; ++i) {
                platform::Input::QueuePointerDown({144, 256});
                platform::Input::QueuePointerMove({146, 250});
                platform::Input::QueuePointerUp({146, 250});
            }
        }
        // The pause and the resume come before neighbouring frames, so exactly one frame is run in
        // between.
        if (n == 120) platform::World::Current()->SendApplicationPause(true);  // focus lost
        if (n == 121) platform::World::Current()->SendApplicationPause(false);
    };
    // The leading wait keeps the script idle at first, so the double tap at frame 5 arrives before
    // the script starts a game.
    const std::string text = Record("wait 0.5\n" + std::string(kScript), 21, times, window);
    // The instance is shared by the whole process and outlives the session. It is reset before the
    // replay, so that the player's presence there comes from the recorded call, and so that later
    // tests do not inherit it.
    platform::AdMediationSdk::Instance().SetPlayerPresent(false);
    ASSERT_GT(recordedScore_, 0);

    // Shows that the recording holds each thing the window did, since a replay could match even if
    // one of them had been dropped without affecting the state.
    bool resized = false, paused = false, present = false, burst = false;
    for (const auto& line : Parsed(text)) {
        const auto* frame = std::get_if<ReplayFrame>(&line);
        if (!frame) continue;
        resized = resized || frame->screen == std::pair<int, int>{288, 512};
        paused = paused || std::count(frame->calls.begin(), frame->calls.end(),
                                      ReplayCall{ReplayCall::Kind::Pause}) > 0;
        present = present || std::count(frame->calls.begin(), frame->calls.end(),
                                        ReplayCall{ReplayCall::Kind::PlayerPresent}) > 0;
        // The double tap put six events into one frame, and they must not have been spread over
        // one frame each.
        burst = burst || frame->events.size() >= 2;
    }
    EXPECT_TRUE(resized && paused && present && burst);
    ExpectReplaysExactly(text);
}

// One event of the first placement with no hash check between its press and its release is
// changed; the replay must stop at the first check after the changed frame.
struct Tamper {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool onRelease;  // else the press
    // Edits the events of one frame in place; index is the position of the chosen press or release
    // among them.
    std::function<void(json& events, size_t index)> change;

    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const Tamper& c, std::ostream* os) { *os << c.name; }
};

// Records the same game for each change, alters a single event of the text and expects the replay
// to notice at a frame worked out from the recording alone.
class TamperTest : public ReplayTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(TamperTest, ReplayStopsWithCodeOneAtTheFirstHashAfterTheChange) {
    const std::string text = Record(kScript, 11);
    std::vector<std::string> lines = Lines(text);

    // Frame number of each line, the checks, and the presses with the release that follows.
    std::vector<int64_t> frameOf(lines.size(), 0), checks;
    struct Event {
        size_t line, index;
        int64_t frame;
    };
    std::vector<Event> presses, releases;
    int64_t frame = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const json j = json::parse(lines[i]);
        // A check names its frame itself and does not advance the count.
        if (j.contains("hash")) {
            checks.push_back(j["frame"].get<int64_t>());
            continue;
        }
        // Counted from 1, the numbering that the check lines use.
        frameOf[i] = ++frame;
        for (size_t e = 0; e < j["events"].size(); ++e) {
            const std::string t = j["events"][e]["t"].get<std::string>();
            if (t == "down") presses.push_back({i, e, frame});
            // A release counts only while a press is waiting for one, so releases[p] is the
            // release that follows presses[p]. A last press without a release has no partner and
            // is never chosen.
            if (t == "up" && releases.size() < presses.size()) releases.push_back({i, e, frame});
        }
    }
    ASSERT_FALSE(releases.empty());
    std::optional<size_t> chosen;
    for (size_t p = 0; p < releases.size() && !chosen; ++p) {
        const bool checked = std::any_of(checks.begin(), checks.end(), [&](int64_t c) {
            // A check belongs to the state after its frame, so one in the press's own frame
            // already lies between the two. With a press in frame 40 and its release in frame 44,
            // checks at 40 to 43 rule the pair out and one at 44 does not.
            return c >= presses[p].frame && c < releases[p].frame;
        });
        if (!checked) chosen = p;
    }
    ASSERT_TRUE(chosen.has_value());
    const Event target = GetParam().onRelease ? releases[*chosen] : presses[*chosen];
    json changed = json::parse(lines[target.line]);
    GetParam().change(changed["events"], target.index);
    lines[target.line] = changed.dump();

    // A check in the changed frame itself counts, because it is taken after that frame's events.
    const auto firstCheck =
        std::find_if(checks.begin(), checks.end(), [&](int64_t c) { return c >= target.frame; });
    ASSERT_NE(firstCheck, checks.end());
    const Replayer::Result result = Replay(Join(lines));
    EXPECT_EQ(result.exitCode, 1);
    // Reaching a later frame would mean that a difference went unnoticed, and an earlier one that
    // the unchanged part did not replay.
    EXPECT_EQ(result.frames, *firstCheck);
    EXPECT_NE(result.message.find("frame " + std::to_string(*firstCheck)), std::string::npos)
        << result.message;
    // The message has to give the hash that the replay arrived at, so it can be compared with the
    // recorded one.
    EXPECT_NE(result.message.find(ReplayFile::HashText(result.finalHash)), std::string::npos)
        << result.message;
}

INSTANTIATE_TEST_SUITE_P(Changes, TamperTest,
                         ::testing::Values(Tamper{"PressBecomesAMove", false,
                                                  [](json& events, size_t i) {
                                                      // The event stays in its place with its position, so
                                                      // the frame has as many events as before and only
                                                      // the press is gone.
                                                      events[i]["t"] = "move";
                                                  }},
                                           Tamper{"ReleaseIsLost", true,
                                                  [](json& events, size_t i) { events.erase(i); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
