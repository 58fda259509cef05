/*
 * Checks the camera's orthographic size against hand-worked expectations for several screen
 * aspects, and the rounding of the aspect itself. Aspect here is height over width, so 2.00 is a
 * tall phone and 1.00 a square.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flow/CameraSize.h"

namespace {

struct Fit {
    float aspect;
    float expected;

    friend void PrintTo(const Fit& c, std::ostream* os) { *os << "aspect " << c.aspect; }
};

class CameraSizeFit : public ::testing::TestWithParam<Fit> {};

// Base size 1 and the board's extra 2, on phones, tablets and the two branch edges.
TEST_P(CameraSizeFit, OrthographicSizeFollowsTheAspectBranch) {
    const Fit fit = GetParam();
    EXPECT_NEAR(CameraSize::OrthographicSize(1, fit.aspect, 2), fit.expected, 1e-4f)
        << "aspect " << fit.aspect;
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraSizeFit,
    ::testing::Values(Fit{2.00f, 4.f},                              // tall phone: base only
                      Fit{1.33f, (1 + 1.33f - 0.3f) * 1.33f + 2},   // 4:3 tablet, about 4.70
                      Fit{1.00f, 6.5f},                             // square
                      Fit{1.10f, (1 + 1.10f + 2.5f) * 1.10f + 2},   // edge: adds 2.5
                      Fit{1.50f, (1 + 1.50f - 0.3f) * 1.50f + 2}),  // edge: middle branch
    [](const auto& info) {                                          // "Aspect1_33"
        const int hundredths = static_cast<int>(std::lround(info.param.aspect * 100));
        // Adding 100 keeps the leading zero: 2.00 gives "100" and so "00", where plain 0 would
        // give "0".
        const std::string cents = std::to_string(100 + hundredths % 100).substr(1);
        return "Aspect" + std::to_string(hundredths / 100) + "_" + cents;
    });

TEST(CameraSizeAspect, IsTakenToTwoDecimalsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(CameraSize::RoundedAspect(1080, 2160), 2.00f);
    EXPECT_FLOAT_EQ(CameraSize::RoundedAspect(768, 1024), 1.33f);
    // 1.125 is exact in binary, so this is a true tie; rounding halves away from zero would give
    // 1.13.
    EXPECT_FLOAT_EQ(CameraSize::RoundedAspect(800, 900), 1.12f);  // 1.125
    EXPECT_FLOAT_EQ(CameraSize::RoundedAspect(1000, 1100), 1.10f);
}

}  // namespace
