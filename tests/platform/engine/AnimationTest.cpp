/*
 * Plays clips on a game object in a world without a display and checks what they write to its
 * transform and components. The driver steps the world by 0.1 s a frame, so a count of frames
 * gives the playing time and the expected value follows from the curve. Other tests cover
 * stopping, disabling, wrap modes, unknown names and clips that share a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Animation.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {

// Members are built in the order they are declared: the driver refers to the world, and the object
// and its animation are made from it, so the world must stay first.
struct AnimationTest : ::testing::Test {
    World world;
    HeadlessDriver driver{world, 0.1};
    GameObject* go = world.CreateGameObject("board");
    Animation* anim = go->AddComponent<Animation>();

    AnimationTest() {
        // The clip lasts 1 s and moves x from 0 to 10, so each frame of 0.1 s adds 1 to x.
        AnimationClip slide{"slide", 1, WrapMode::Once, {}};
        slide.Add(AnimationTrack::LocalPositionX(AnimationCurve::Linear(0, 0, 1, 10)));
        slide.Add(AnimationTrack::LocalScaleY(AnimationCurve::Linear(0, 1, 1, 3)));
        anim->AddClip(std::move(slide));
    }
    float x() const { return go->transform().localPosition().x; }
};

TEST_F(AnimationTest, PlayRestartsFromTheBeginning) {
    ASSERT_TRUE(anim->Play("slide"));
    driver.RunFrames(5);
    EXPECT_NEAR(x(), 5, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("slide"));
    // Called while the clip is still running at x = 5, Play must go back to the start rather than
    // carry on.
    anim->Play("slide");
    EXPECT_EQ(x(), 0.f);  // the first values are written at once
    driver.RunFrames(2);
    EXPECT_NEAR(x(), 2, 1e-4f);
}

TEST_F(AnimationTest, OnceClipStopsAndKeepsItsLastValues) {
    anim->Play("slide");
    // 1.2 s runs past the end of the clip, so the last values must be the exact end values and not
    // ones from beyond it.
    driver.RunFrames(12);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_EQ(x(), 10.f);
    EXPECT_EQ(go->transform().localScale().y, 3.f);
    go->transform().SetLocalPosition({-1, 0, 0});
    driver.RunFrames(3);
    EXPECT_EQ(x(), -1.f);  // a stopped animation writes nothing
}

TEST_F(AnimationTest, DisabledAnimationStandsStill) {
    anim->Play("slide");
    driver.RunFrames(3);
    anim->SetEnabled(false);
    // The clip's clock stops as well: after these five frames the next enabled one gives 4, not 9.
    // An inactive object behaves the same way below.
    driver.RunFrames(5);
    EXPECT_NEAR(x(), 3, 1e-4f);
    EXPECT_TRUE(anim->isPlaying());
    anim->SetEnabled(true);
    driver.Frame();
    EXPECT_NEAR(x(), 4, 1e-4f);
    go->SetActive(false);
    driver.RunFrames(5);
    go->SetActive(true);
    driver.Frame();
    EXPECT_NEAR(x(), 5, 1e-4f);
}

TEST_F(AnimationTest, StopLeavesTheValuesWhereTheyAre) {
    anim->Play("slide");
    driver.RunFrames(4);
    // Stop neither rewinds to 0 nor jumps to the end.
    anim->Stop();
    driver.RunFrames(4);
    EXPECT_NEAR(x(), 4, 1e-4f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST(AnimationClipTest, WrapModesMapPlayingTimeToClipTime) {
    struct Case {
        WrapMode mode;
        double elapsed;
        float expected;
    };
    // The clip is 2 s long. Loop takes off whole lengths: 4.75 - 4 = 0.75. PingPong repeats every
    // 4 s and runs backwards in the second half: 2.5 gives 4 - 2.5 = 1.5. Once and ClampForever
    // hold the end.
    const Case cases[] = {
        {WrapMode::Once, 0.4, 0.4f},       {WrapMode::Once, 3, 2},
        {WrapMode::Loop, 2.5, 0.5f},       {WrapMode::Loop, 4.75, 0.75f},
        {WrapMode::PingPong, 1.5, 1.5f},   {WrapMode::PingPong, 2.5, 1.5f},
        {WrapMode::PingPong, 4.25, 0.25f}, {WrapMode::ClampForever, 9, 2},
    };
    for (const Case& c : cases) {
        AnimationClip clip{"c", 2, c.mode, {}};
        EXPECT_NEAR(clip.WrapTime(c.elapsed), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.elapsed;
    }
}

TEST_F(AnimationTest, LoopingClipsKeepPlaying) {
    AnimationClip blink{"blink", 0.4f, WrapMode::PingPong, {}};
    blink.Add(AnimationTrack::RotationZ(AnimationCurve::Linear(0, 0, 0.4f, 40)));
    anim->AddClip(std::move(blink));
    anim->Play("blink");
    driver.RunFrames(6);  // 0.6 s: on the way back
    // The way back started at 0.4 s, so at 0.6 s the clip time is 0.8 - 0.6 = 0.2, half of the 40
    // degrees.
    EXPECT_NEAR(go->transform().localEulerAngles().z, 20, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("blink"));
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_EQ(anim->clip(), "blink");
}

// Colour holders of both shapes the colour helpers accept.
struct Tinted : Component {
    // This shape has a getter and a setter; the next one has a plain public field.
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
    Color c{1, 0, 0, 1};
};
struct PlainTinted : Component {
    Color color{0, 1, 0, 1};
};

TEST_F(AnimationTest, ColourTracksDriveColourComponents) {
    auto* tinted = go->AddComponent<Tinted>();
    auto* plain = go->AddComponent<PlainTinted>();
    AnimationClip fade{"fade", 1, WrapMode::Once, {}};
    // Only alpha may change, so red must still be 1 at the end.
    fade.Add(AnimationTrack::Alpha<Tinted>(AnimationCurve::Linear(0, 1, 1, 0)));
    // The curve gives the share of the way from the first colour to the second: 0.5 after five
    // frames, so green is 0.5.
    fade.Add(AnimationTrack::Tint<PlainTinted>(Color(0, 0, 0, 1), Color(1, 1, 1, 1),
                                               AnimationCurve::Linear(0, 0, 1, 1)));
    anim->AddClip(std::move(fade));
    anim->Play("fade");
    driver.RunFrames(5);
    EXPECT_NEAR(tinted->c.a, 0.5f, 1e-4f);
    EXPECT_EQ(tinted->c.r, 1.f);
    EXPECT_NEAR(plain->color.g, 0.5f, 1e-4f);
}

TEST_F(AnimationTest, UnknownClipIsReportedAndChangesNothing) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(anim->Play("ShuffleIcon"));
    // The sink holds a reference to the local list, so it must be removed before the list goes
    // away.
    Log::RemoveSink(sink);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ShuffleIcon"), std::string::npos);
}

TEST_F(AnimationTest, AddClipReplacesAClipOfTheSameName) {
    AnimationClip other{"slide", 2, WrapMode::Loop, {}};
    anim->AddClip(std::move(other));
    // The count stays at 1, and the new wrap mode shows that the later clip won.
    EXPECT_EQ(anim->clipCount(), 1);
    EXPECT_EQ(anim->GetClip("slide")->wrapMode, WrapMode::Loop);
    EXPECT_EQ(anim->GetClip("none"), nullptr);
}

}  // namespace
