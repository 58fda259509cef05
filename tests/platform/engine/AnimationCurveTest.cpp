/*
 * Checks the values a curve gives between its keys, outside them and with few or no keys, and how
 * its key list is kept. A key is written as time, value, incoming slope and outgoing slope, and
 * the expected numbers come from the cubic through two neighbouring keys.
 */
#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"

using namespace platform;

namespace {

TEST(AnimationCurveTest, LinearKeysGiveLinearValues) {
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
    for (float t : {0.f, 0.25f, 0.5f, 1.f, 1.5f, 2.f}) {
        // The slope is (5 - 1) / (2 - 0) = 2, starting from 1.
        EXPECT_NEAR(line.Evaluate(t), 1 + 2 * t, 1e-5f) << t;
    }
    // Three keys on one line, tangents set to its slope.
    const AnimationCurve three({{0, 0, 3, 3}, {1, 3, 3, 3}, {4, 12, 3, 3}});
    for (float t : {0.3f, 1.f, 2.5f, 3.9f}) EXPECT_NEAR(three.Evaluate(t), 3 * t, 1e-4f) << t;
}

TEST(AnimationCurveTest, EaseInOutIsSymmetricWithFlatEnds) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 2, 1, 6);
    for (float t : {0.1f, 0.25f, 0.4f}) {
        // Points equally far from both ends add up to the two end values, 2 + 6 = 8.
        EXPECT_NEAR(ease.Evaluate(t) + ease.Evaluate(1 - t), 8, 1e-5f) << t;
    }
    EXPECT_NEAR(ease.Evaluate(0.5f), 4, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 2 + 4 * 0.15625f, 1e-5f);  // 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.01f) - 2, 0.01f);                  // flat start
}

TEST(AnimationCurveTest, UsesTheTangentsBetweenKeys) {
    // A hump that leaves 0 with slope 4 and comes back flat.
    const AnimationCurve hump({{0, 0, 0, 4}, {1, 0, 0, 0}});
    // With both values 0 only the outgoing slope counts: 4 * (s^3 - 2s^2 + s), which is 4 * 0.125
    // at the middle.
    EXPECT_NEAR(hump.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(hump.Evaluate(0.25f), 4 * (0.015625f - 0.125f + 0.25f), 1e-5f);
}

TEST(AnimationCurveTest, ClampsOutsideItsKeysAndHandlesFewKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 2, 20);
    EXPECT_EQ(line.Evaluate(-5), 10.f);
    EXPECT_EQ(line.Evaluate(0.99f), 10.f);
    EXPECT_EQ(line.Evaluate(7), 20.f);
    // No keys give 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 0.7f).Evaluate(0.3f), 0.7f);
    AnimationCurve one;
    one.AddKey(5, 3);
    EXPECT_EQ(one.Evaluate(0), 3.f);
    EXPECT_EQ(one.Evaluate(9), 3.f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    c.AddKey(1, 10);
    // The second key at time 1 replaces the first, so the length stays 3 and the value becomes 11.
    c.AddKey(1, 11);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.f);
    EXPECT_EQ(c.keys()[1].value, 11.f);
    EXPECT_EQ(c.keys()[2].time, 2.f);
    EXPECT_EQ(c.duration(), 2.f);
}

}  // namespace
