// Clips made on demand: their length is there at once, their samples are made once when first
// asked for (whichever thread asks), and given back samples are made again the same.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"

using namespace platform;

namespace {

AudioClip::Maker Ramp(std::atomic<int>* calls, size_t samples) {
    return [calls, samples] {
        ++*calls;
        std::vector<int16_t> out(samples);
        for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(i);
        return out;
    };
}

TEST(AudioClipOnDemand, HasItsLengthAtOnceAndIsMadeOnceWhoeverAsks) {
    std::atomic<int> calls{0};
    const AudioClip clip("music", 1000, 2, 500, Ramp(&calls, 1000));
    EXPECT_TRUE(clip.madeOnDemand());
    EXPECT_EQ(clip.frames(), 500u);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(calls, 0);
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i) askers.emplace_back([&clip] { clip.samples(); });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(clip.samples().size(), 1000u);
    EXPECT_EQ(clip.samples()[999], 999);
}

TEST(AudioClipOnDemand, GivenBackSamplesAreMadeAgainTheSame) {
    std::atomic<int> calls{0};
    const AudioClip clip("music", 1000, 2, 500, Ramp(&calls, 1000));
    const std::vector<int16_t> first = clip.samples();
    clip.ReleaseSamples();
    EXPECT_EQ(clip.samples(), first);
    EXPECT_EQ(calls, 2);
    // A clip given its samples keeps them.
    const AudioClip given("tone", 1000, 1, std::vector<int16_t>(10, 3));
    given.ReleaseSamples();
    EXPECT_EQ(given.samples().size(), 10u);
}

TEST(AudioClipOnDemand, SamplesKeepTheAnnouncedLength) {
    std::atomic<int> calls{0};
    const AudioClip shorter("short", 1000, 2, 500, Ramp(&calls, 600));
    EXPECT_EQ(shorter.samples().size(), 1000u);
    EXPECT_EQ(shorter.samples()[999], 0) << "padded with silence";
    const AudioClip longer("long", 1000, 2, 500, Ramp(&calls, 1200));
    EXPECT_EQ(longer.samples().size(), 1000u);
}

}  // namespace
