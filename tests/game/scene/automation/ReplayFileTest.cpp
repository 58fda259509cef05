// The replay file's lines, the exact frame times of a window's frames, and files that cannot be
// replayed.
#include <cmath>
#include <limits>
#include <random>

#include "game/scene/automation/ReplayFixture.h"
#include "platform/engine/World.h"

using lattix::testing::ReplayFixture;
using platform::InputEvent;
using platform::KeyCode;

namespace {

// Sends one frame through FrameLine and Parse and compares with exact equality, since a replay
// that reads back a slightly different time or position may drift away from the recorded game.
TEST(ReplayFileTest, FrameLineReadsBackExactly) {
    ReplayFrame frame;
    // The value needs all its 17 significant digits: a shorter decimal would read back as a
    // neighbouring double and fail the exact comparison below.
    frame.dt = 0.024144674000000005;
    // The positions are floats that careless printing would change. 479.99997f is the float just
    // below 480, so rounding it to four decimals would give 480, and 16777215 is 2^24 - 1. The
    // text holds a two-byte character, a quote and a newline, which has to be escaped because a
    // frame takes a single line of the file.
    frame.events = {
        {InputEvent::Type::PointerDown, {0.1f, 1e-7f}, KeyCode::None, {}, 0},
        {InputEvent::Type::PointerMove, {123.456f, 479.99997f}, KeyCode::None, {}, 0, platform::PointerType::Mouse},
        {InputEvent::Type::PointerUp, {-3.5f, 16777215.f}, KeyCode::None, {}, 0},
        {InputEvent::Type::KeyDown, {}, KeyCode::Escape, {}, 0},
        {InputEvent::Type::KeyUp, {}, KeyCode::F11, {}, 0},
        {InputEvent::Type::Text, {}, KeyCode::None, "é\"\n", 0},
        {InputEvent::Type::Scroll, {}, KeyCode::None, {}, -0.3f},
    };
    // Start is the one call here that carries a value, the game mode, so it has to come back with
    // its argument and in its place after the others.
    frame.calls = {{ReplayCall::Kind::Pause},
                   {ReplayCall::Kind::Resume},
                   {ReplayCall::Kind::PlayerPresent},
                   {ReplayCall::Kind::PlayerAway},
                   {ReplayCall::Kind::Start, GameMode::BOMB}};
    frame.screen = std::pair<int, int>{1080, 1920};

    std::string error;
    auto line = ReplayFile::Parse(ReplayFile::FrameLine(frame), error);
    ASSERT_TRUE(line) << error;
    const ReplayFrame& back = std::get<ReplayFrame>(*line);
    EXPECT_EQ(back.dt, frame.dt);
    ASSERT_EQ(back.events.size(), frame.events.size());
    for (size_t i = 0; i < frame.events.size(); ++i) {
        const InputEvent &a = frame.events[i], &b = back.events[i];
        EXPECT_TRUE(a.type == b.type && a.position == b.position && a.key == b.key &&
                    a.text == b.text && a.scroll == b.scroll && a.pointer == b.pointer)
            << "event " << i;
    }
    EXPECT_EQ(back.calls, frame.calls);
    EXPECT_EQ(back.screen, frame.screen);
}

TEST(ReplayFileTest, HeaderAndCheckLinesReadBack) {
    ReplayHeader header;
    // The seed is 2^64 - 59, which fits neither a signed 64-bit integer nor a double exactly, so
    // it must stay an unsigned integer on the way out and back.
    header.seed = 18446744073709551557ull;
    header.screenWidth = 288;
    header.screenHeight = 512;
    header.settings = {"ads.failLoads=true"};
    header.settingsFile = {{"volume", 0.5}};
    // The float 0.6f is widened to a double here and narrowed again below. Widening is exact, so
    // the narrowed value must equal 0.6f bit for bit.
    header.prefs = {{"name", "x"}, {"count", 3}, {"fill", static_cast<double>(0.6f)}};
    // The save is kept as a string that itself contains JSON, so its quotes must be escaped inside
    // the header line and restored unchanged.
    header.save = R"({"game":{}})";
    std::string error;
    auto line = ReplayFile::Parse(ReplayFile::HeaderLine(header), error);
    ASSERT_TRUE(line) << error;
    const ReplayHeader& h = std::get<ReplayHeader>(*line);
    EXPECT_EQ(h.seed, header.seed);
    EXPECT_EQ(std::pair(h.screenWidth, h.screenHeight), std::pair(288, 512));
    EXPECT_EQ(h.settings, header.settings);
    EXPECT_EQ(h.settingsFile, header.settingsFile);
    EXPECT_EQ(h.prefs, header.prefs);
    EXPECT_EQ(static_cast<float>(h.prefs["fill"].get<double>()), 0.6f);
    EXPECT_EQ(h.save, header.save);

    // The hash starts with zero digits, which would vanish if it were written as a plain number in
    // hex. The refused lines of the next test show that 15 digits are not accepted.
    auto check =
        ReplayFile::Parse(ReplayFile::CheckLine({600, 0x00ff00ff00ff00ffull, true}), error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(std::get<ReplayCheck>(*check).frame, 600);
    EXPECT_EQ(std::get<ReplayCheck>(*check).hash, 0x00ff00ff00ff00ffull);
    EXPECT_TRUE(std::get<ReplayCheck>(*check).end);
}

// Covers text that is not a JSON object, objects with a missing or mistyped field, and names that
// the format does not know. Parse has to return nothing and also explain itself, because the
// replayer shows the reason to the user.
TEST(ReplayFileTest, LinesThatAreNoneOfTheThreeAreRefused) {
    for (const char* text :
         {"", "[]", "{}", "not json", R"({"seed":-1,"screen":[270,480]})", R"({"seed":1})",
          R"({"seed":1,"screen":[0,480]})", R"({"dt":-0.1,"events":[]})", R"({"dt":"fast"})",
          R"({"dt":0.1,"events":[{"t":"warp","x":1,"y":2}]})",
          R"({"dt":0.1,"events":[{"t":"down","x":1}]})",
          R"({"dt":0.1,"events":[{"t":"down","x":1,"y":2,"pointer":"pen"}]})",
          R"({"dt":0.1,"events":[{"t":"keydown","key":"F13"}]})", R"({"dt":0.1,"events":{}})",
          R"({"dt":0.1,"events":[],"calls":["explode"]})", R"({"dt":0.1,"events":[],"screen":[1]})",
          R"({"frame":1,"hash":"xyz"})", R"({"frame":1,"hash":"00ff00ff00ff00f"})",
          R"({"hash":"00ff00ff00ff00ff"})"}) {
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ReplayFileTest, LinesBeyondTheBoundsAreRefused) {
    // 20000 nested arrays are still well-formed JSON, but a parser that recurses once per level
    // could exhaust the stack on them, so the depth has to be refused.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Each number breaks a different limit: 1e999 overflows a double, -3.5e38 fits a double but
    // not a float, 4e9 fits no 32-bit int and 1e30 no 64-bit one. A screen side of 1e9 would fit
    // an int and is still refused. The save line has kMaxLineBytes spaces plus the text around
    // them, so it is just over the limit.
    const std::string cases[] = {
        R"({"seed":1,"screen":[270,480],"settingsFile":{"x":)" + deep + "}}",
        R"({"seed":1,"screen":[270,480],"save":")" + std::string(ReplayFile::kMaxLineBytes, ' ') +
            "\"}",
        R"({"seed":1,"screen":[270,1e9]})",
        R"({"dt":1e999,"events":[]})",
        R"({"dt":0.1,"events":[{"t":"down","x":1e999,"y":2}]})",
        R"({"dt":0.1,"events":[{"t":"down","x":1,"y":-3.5e38}]})",
        R"({"dt":0.1,"events":[{"t":"scroll","delta":1e999}]})",
        R"({"dt":0.1,"events":[],"screen":[270,4e9]})",
        R"({"dt":0.1,"events":[],"screen":[-270,480]})",
        R"({"frame":1e30,"hash":"00ff00ff00ff00ff"})",
    };
    for (const std::string& text : cases) {
        std::string error;
        // Only the first 80 characters are printed on failure, as the first two cases are very
        // long.
        EXPECT_FALSE(ReplayFile::Parse(text, error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty()) << text.substr(0, 80);
    }
    std::string error;
    // A whole number written with a fraction part is accepted: 270.0 is judged by its value, not
    // its spelling, and becomes the int 270.
    const auto whole = ReplayFile::Parse(R"({"dt":0.1,"events":[],"screen":[270.0,480]})", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(std::get<ReplayFrame>(*whole).screen, (std::pair<int, int>{270, 480}));
}

// Two engines: one given the window's real frame times, the other the recorded ones. Their clocks
// must agree exactly, frame by frame.
TEST(ReplayFileTest, RecordedFrameTimesGiveTheSameClockAsTheWindowsOnes) {
    std::vector<double> steps;
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> frame(0.0, 0.05);
    // The generator has a fixed seed, so a failing frame number can be reproduced. One step in a
    // thousand is a half-second stall among frames of up to 50 ms.
    for (int i = 0; i < 20000; ++i) steps.push_back(i % 1000 == 999 ? 0.5 : frame(random));
    // Steps a hair below the middle of two floats, where the clock's sum tends to round them over.
    for (float f : {0.016666668f, 0.0083333338f, 0.033333335f, 0.3333f}) {
        // The middle of two neighbouring floats is exact in double and is where rounding to float
        // changes sides. The 200 offsets on either side are one or two double steps apart, so they
        // probe the closest surroundings of that tie.
        const double middle = (static_cast<double>(f) + std::nextafter(f, 1.f)) / 2;
        for (int k = 1; k <= 200; ++k) {
            steps.push_back(middle - k * std::numeric_limits<double>::epsilon() * middle);
            steps.push_back(middle + k * std::numeric_limits<double>::epsilon() * middle);
        }
    }
    platform::World window, replay;
    // Holds the step recorded last, which is handed to the next FrameStep call. The first call has
    // none, so it gets -1, which is no step of the list.
    double preferred = -1;
    int notTheDifference = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Must be read before Frame moves the clock, since FrameStep works from the clock's values
        // on both sides of the frame.
        const double before = window.time().realtimeSinceStartup;
        window.Frame(steps[i]);
        const platform::TimeState& t = window.time();
        const double recorded = InputRecorder::FrameStep(
            before, t.realtimeSinceStartup, t.unscaledDeltaTime, t.maximumDeltaTime, preferred);
        preferred = recorded;
        // Counts the frames whose recorded step is not just the clock's difference. The check
        // after the loop needs at least one, otherwise the steps chosen above would not exercise
        // the harder case.
        notTheDifference += recorded != t.realtimeSinceStartup - before;
        replay.Frame(recorded);
        const platform::TimeState& r = replay.time();
        // These stop at the first mismatch, because both clocks accumulate and one wrong frame
        // would make the later ones differ too.
        ASSERT_EQ(r.realtimeSinceStartup, t.realtimeSinceStartup) << "frame " << i;
        ASSERT_EQ(r.unscaledDeltaTime, t.unscaledDeltaTime) << "frame " << i;
        ASSERT_EQ(r.time, t.time) << "frame " << i;
        ASSERT_EQ(r.fixedTime, t.fixedTime) << "frame " << i;
    }
    EXPECT_GT(notTheDifference, 0) << "no step needed more than the clock's difference";
}

class ReplayerErrorsTest : public ReplayFixture {};

TEST_F(ReplayerErrorsTest, FilesThatCannotBeReplayedEndWithCodeTwoAndTheLine) {
    const std::string header = R"({"seed":3,"screen":[270,480],"sound":false})";
    const std::string frame = R"({"dt":0.016666666666666666,"events":[]})";
    struct Case {
        std::string text;
        std::string where;
    } cases[] = {
        {"", "line 0"},
        {frame + "\n", "line 1"},
        {"\n" + header + "\n" + header + "\n", "line 3"},
        {header + "\n" + frame + "\n" + R"({"frame":2,"hash":"0000000000000000"})" + "\n",
         "line 3"},
        {header + "\n" + frame + "\n" + R"({"dt":0.1,"events":[{"t":"tap"}]})" + "\n", "line 3"},
    };
    for (const Case& c : cases) {
        const Replayer::Result result = Replay(c.text);
        EXPECT_EQ(result.exitCode, 2) << c.text;
        EXPECT_EQ(result.message.rfind(c.where + ":", 0), 0u) << result.message;
    }
}

}  // namespace
