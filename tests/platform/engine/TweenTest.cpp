/*
 * Steps tweens through frames of fixed length and reads transforms, callback counts and kill
 * results between the steps. With frames of 0.1 s a tween of 0.5 s ends in the fifth, so tests
 * tend to look just before the end and again just after it. Tweens are started through static
 * calls and found again by their target or their handle, while the driver's frames move them on.
 * The cases run from plain completion and easing to kills, destroyed targets, delays, starts from
 * inside callbacks, and agreement with routine waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/TweenRunner.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

struct TweenTest : ::testing::Test {
    World world;
    HeadlessDriver driver{world, 0.1};
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
};

// Comparing axis by axis makes a failure name the component that is off. The default tolerance
// allows for float rounding in the transforms.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Pairs a way to start a tween with a way to read the property it drives, so that one loop body
// can check all of the transform tweens.
struct TransformCase {
    std::string name;
    std::function<TweenHandle(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 expected;
};

TEST_F(TweenTest, TransformTweensCompleteOnceWithTheExactFinalValue) {
    const std::vector<TransformCase> cases = {
        {"Move",
         [](Transform& t) {
             return Tweens::Move(t, {3, -2, 1}, 0.5f);
         },
         [](const Transform& t) { return t.localPosition(); },
         {3, -2, 1}},
        {"MoveWorld",
         [](Transform& t) {
             // The target is a world position. Under a parent at (1, 2, 0) it corresponds to a
             // local position of (6, 5, 0), so mixing up the two spaces would fail.
             return Tweens::MoveWorld(t, {7, 7, 0}, 0.5f);
         },
         [](const Transform& t) { return t.position(); },
         {7, 7, 0}},
        {"Scale",
         [](Transform& t) {
             return Tweens::Scale(t, {24, 24, 24}, 0.5f);
         },
         [](const Transform& t) { return t.localScale(); },
         {24, 24, 24}},
        {"Rotate",
         [](Transform& t) {
             // The angle is expected back as 270, not as the equivalent -90.
             return Tweens::Rotate(t, {0, 0, 270}, 0.5f);
         },
         [](const Transform& t) { return t.localEulerAngles(); },
         {0, 0, 270}},
        {"RotateBy",
         [](Transform& t) {
             // The turn is added to the starting angle: 30 - 90 = -60, which is also read back
             // without being wrapped to 300.
             return Tweens::RotateBy(t, {0, 0, -90}, 0.5f);
         },
         [](const Transform& t) { return t.localEulerAngles(); },
         {0, 0, -60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps objects and tweens of one case from affecting the
        // next.
        World w;
        HeadlessDriver d{w, 0.1};
        GameObject* parent = w.CreateGameObject("parent");
        parent->transform().SetLocalPosition({1, 2, 0});
        GameObject* go = w.CreateGameObject("go", &parent->transform());
        go->transform().SetLocalEulerAngles({0, 0, 30});
        int completions = 0;
        Vector3 seenInCallback;
        // This ease runs past its target before coming back, so landing exactly on the final value
        // is not something the curve gives for free.
        c.start(go->transform()).SetEase(Ease::OutBack).OnComplete([&] {
            ++completions;
            seenInCallback = c.read(go->transform());
        });
        // At 0.4 s of 0.5 s the tween is at 80% of its time, where the ease has already overshot,
        // so the value differs from the target although it has passed it.
        d.RunFrames(4);
        EXPECT_EQ(completions, 0);
        EXPECT_NE(c.read(go->transform()), c.expected);
        d.Frame();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(seenInCallback, c.expected);  // applied before the callback ran
        ExpectNear(c.read(go->transform()), c.expected);
        // Further frames must neither call the callback again nor keep the finished tween
        // registered.
        d.RunFrames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Tweens::IsTweening(go));
    }
}

TEST_F(TweenTest, EasesShapeTheValueAtHalfTime) {
    float quad = -1, cubic = -1;
    Tweens::Value(0, 10, 1, [&](float v) { quad = v; }).SetEase(Ease::InQuad);
    Tweens::Value(0, 10, 1, [&](float v) { cubic = v; }).SetEase(Ease::OutCubic);
    // Half way, the quadratic ease gives 0.5 * 0.5 = 0.25 and the cubic one 1 - 0.5 * 0.5 * 0.5 =
    // 0.875. Over a range of 10 that makes 2.5 and 8.75.
    driver.RunFrames(5);
    EXPECT_NEAR(quad, 2.5f, 1e-4f);
    EXPECT_NEAR(cubic, 8.75f, 1e-4f);
    driver.RunFrames(5);
    // The final values are compared exactly, since the end of a tween must not carry the rounding
    // of its last step.
    EXPECT_EQ(quad, 10.f);
    EXPECT_EQ(cubic, 10.f);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic,   Ease::InOutCubic, Ease::OutBack,
                        Ease::InBack,  Ease::OutElastic, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 2), 1, 1e-5f);  // clamped
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);  // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    // The curve is symmetric about its middle: 0.0625 at a quarter and 0.9375 at three quarters
    // add up to 1.
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.25f) + Evaluate(Ease::InOutCubic, 0.75f), 1, 1e-5f);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletes) {
    int aDone = 0, bDone = 0, valueDone = 0;
    // Only the address matters. A value tween has no object of its own, so a plain pointer serves
    // as the key to find it by.
    int key = 0;
    float value = 0;
    Tweens::Move(a->transform(), {10, 0, 0}, 1).OnComplete([&] { ++aDone; });
    Tweens::Move(b->transform(), {0, 10, 0}, 1).OnComplete([&] { ++bDone; });
    Tweens::Value(0, 1, 1, [&](float v) { value = v; }).SetTarget(&key).OnComplete([&] {
        ++valueDone;
    });
    driver.RunFrames(3);
    // Kept so that the check after ten more frames can show that a plain kill leaves the object
    // where it was, neither moving on nor jumping to the end.
    const Vector3 aAtKill = a->transform().localPosition();

    EXPECT_EQ(Tweens::Kill(&a->transform()), 1);  // a transform stands for its object
    // With true, a kill first applies the final value and runs the callback. The result is the
    // number of tweens it ended.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(Tweens::Kill(&key, true), 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(valueDone, 1);
    EXPECT_EQ(b->transform().localPosition(), (Vector3{0, 10, 0}));
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(&key));

    driver.RunFrames(10);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(a->transform().localPosition(), aAtKill);
    EXPECT_EQ(bDone, 1);
    // The tween is already gone, so a second kill finds nothing and cannot complete it twice.
    EXPECT_EQ(Tweens::Kill(b, true), 0);
}

struct Bar : Component {};

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
    int done = 0, updatesAfterDestroy = 0;
    bool destroyed = false;
    Tweens::Move(a->transform(), {5, 0, 0}, 1).OnComplete([&] { ++done; });
    // The component goes down with its object, which tests a target that is not the object itself.
    Bar* bar = b->AddComponent<Bar>();
    // Adding the bool counts only the updates made after the flag is set, and ignores the normal
    // ones before it.
    Tweens::Value(0, 1, 1, [&](float) { updatesAfterDestroy += destroyed; })
        .SetTarget(bar)
        .OnComplete([&] { ++done; });
    driver.RunFrames(3);
    a->Destroy();
    b->Destroy();
    destroyed = true;
    // Together with the first three frames this makes 1.5 s, well past the time when both tweens
    // would have completed.
    driver.RunFrames(12);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updatesAfterDestroy, 0);
    EXPECT_EQ(world.GetSystem<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    int done = 0;
    Tweens::Move(a->transform(), {10, 0, 0}, 0.5f).SetDelay(0.3f).OnComplete([&] { ++done; });
    driver.RunFrames(2);
    a->transform().SetLocalPosition({4, 0, 0});  // moved during the delay
    driver.Frame();                              // 0.3 s: starts here, from x = 4
    EXPECT_EQ(a->transform().localPosition().x, 4.f);
    driver.RunFrames(2);
    // Two frames after the delay, 0.2 s of 0.5 s have passed. That is 0.4 of the way from 4 to 10,
    // or 6.4. A start read when the tween was created would give 4 instead.
    EXPECT_NEAR(a->transform().localPosition().x, 4 + 6 * 0.4f, 1e-4f);
    // This reaches 0.7 s. Delay and length add up to 0.8 s, so completion belongs to the frame
    // after.
    driver.RunFrames(2);
    EXPECT_EQ(done, 0);
    driver.Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->transform().localPosition().x, 10.f);
}

TEST_F(TweenTest, KillingAndStartingInsideACallbackIsSafe) {
    int bDone = 0, chained = 0;
    Tweens::Move(b->transform(), {0, 9, 0}, 1).OnComplete([&] { ++bDone; });
    // Declared first so that the callback can capture it by reference. The callback runs in a
    // later frame, when the assignment has long been made.
    TweenHandle self;
    self = Tweens::Move(a->transform(), {1, 0, 0}, 0.2f).OnComplete([&] {
        // Ends another tween while tweens are being updated. Without the second argument its
        // callback must not run, hence the zero expected for bDone.
        Tweens::Kill(b);
        Tweens::Kill(a, true);  // its own key: already over, nothing to do
        self.Kill(true);
        Tweens::Move(a->transform(), {2, 0, 0}, 0.1f).OnComplete([&] { ++chained; });
    });
    driver.RunFrames(2);
    EXPECT_FALSE(Tweens::IsTweening(b));
    EXPECT_TRUE(Tweens::IsTweening(a));  // the chained tween starts on the next frame
    EXPECT_EQ(a->transform().localPosition().x, 1.f);
    driver.Frame();
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(a->transform().localPosition().x, 2.f);
}

// Starts a tween and a routine wait of the same length from one Update.
struct Starter : Component {
    std::vector<std::string>* log;
    explicit Starter(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        // Update runs each frame, so this test lets the tween and the routine start just once,
        // both in frame 2.
        if (Time::frameCount() != 2) return;
        Tweens::Move(transform(), {1, 0, 0}, 0.375f).OnComplete([this] {
            log->push_back("tween@" + std::to_string(Time::frameCount()));
        });
        // Started after the tween, yet expected first in the log: the order within a frame comes
        // from when routines and tweens are processed, not from which was started first.
        StartCoroutine(Wait());
    }
    Routine Wait() {
        co_await WaitForSeconds(0.375f);
        log->push_back("routine@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(TweenTest, TweenStartedInAFrameEndsWithARoutineWaitOfTheSameLength) {
    std::vector<std::string> log;
    a->AddComponent<Starter>(&log);
    driver.SetFrameSeconds(0.125);  // exact in binary: no rounding decides the frame
    // The length is three frames of 0.125 s, so something started in frame 2 is due in frame 5.
    // Eight frames leave room to notice a late end.
    driver.RunFrames(8);
    EXPECT_EQ(log, (std::vector<std::string>{"routine@5", "tween@5"}));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    // At scale zero game time stands still, so the first tween stays at its start while the
    // unscaled one finishes its 0.5 s in five frames.
    Time::SetTimeScale(0);
    Tweens::Move(a->transform(), {1, 0, 0}, 0.5f);
    Tweens::Move(b->transform(), {1, 0, 0}, 0.5f).SetUpdateUnscaled(true);
    driver.RunFrames(5);
    EXPECT_EQ(a->transform().localPosition().x, 0.f);
    EXPECT_EQ(b->transform().localPosition().x, 1.f);
}

TEST_F(TweenTest, CustomCurveEases) {
    float v = 0;
    Tweens::Value(0, 10, 1, [&](float x) {
        v = x;
    }).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}}));
    // Half of the duration falls on the middle key, whose value 1.2 is applied to the range of 10
    // without being limited to 1.
    driver.RunFrames(5);
    EXPECT_NEAR(v, 12.f, 1e-4f);  // overshoots like the curve
}

}  // namespace
