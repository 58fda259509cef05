// The building blocks under every recipe.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/scene/sound/NoiseBurst.h"
#include "game/scene/sound/Synth.h"
#include "game/scene/sound/SynthBuffer.h"
#include "game/scene/sound/Tone.h"

namespace {

// The loop includes i = 1000, a full cycle, where the phase has to wrap round to the start.
TEST(SynthWaves, SineFollowsTheTrueSineOverTheWholeCycle) {
    for (int i = 0; i <= 1000; ++i) {
        const float cycles = float(i) / 1000.f;
        ASSERT_NEAR(Synth::Sine(Synth::Phase(cycles)), std::sin(2.0 * std::numbers::pi * cycles),
                    2e-6)
            << cycles;
    }
    // Phases outside one cycle wrap.
    EXPECT_NEAR(Synth::Sine(Synth::Phase(1.25f)), 1.f, 1e-6);
    // A quarter cycle back is the same as three quarters forward, the lowest point of the sine.
    EXPECT_NEAR(Synth::Sine(Synth::Phase(-0.25f)), -1.f, 1e-6);
}

TEST(SynthWaves, TriangleAndSoftSquareStayWithinFullScale) {
    for (int i = 0; i < 1000; ++i) {
        const uint32_t phase = Synth::Phase(float(i) / 1000.f);
        ASSERT_LE(std::abs(Synth::Triangle(phase)), 1.f);
        ASSERT_LE(std::abs(Synth::SoftSquare(phase)), 1.f);
    }
    // The two shapes peak at different phases: the triangle half way through the cycle, the soft
    // square at a quarter like a sine.
    EXPECT_FLOAT_EQ(Synth::Triangle(Synth::Phase(0.5f)), 1.f);
    EXPECT_FLOAT_EQ(Synth::SoftSquare(Synth::Phase(0.25f)), 1.f);
    // Squarer than a sine: high for longer.
    EXPECT_GT(Synth::SoftSquare(Synth::Phase(0.1f)), Synth::Sine(Synth::Phase(0.1f)) + 0.1f);
}

// The 32-bit phase spans one cycle, so each unsigned overflow is one finished cycle. At 441 Hz the
// exact step is 2^32 / 100 = 42949672.96. Rounded to 42949673 it gives 441 wraps in a second; cut
// down to 42949672 it would end 42336 short of the last wrap and give 440.
TEST(SynthWaves, APhaseStepOfOneSampleAddsUpToTheFrequency) {
    uint32_t phase = 0;
    int wraps = 0;
    for (int i = 0; i < 44100; ++i) {
        const uint32_t next = phase + Synth::PhaseStep(441.f);
        // The step is far below a full cycle, so the sum is smaller than the old phase only when
        // it has overflowed.
        wraps += next < phase;
        phase = next;
    }
    EXPECT_EQ(wraps, 441);
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880. Note 60 lies nine below:
// 440 * 2^(-9/12) = 261.63.
TEST(SynthPitch, MidiNotesMapToConcertPitch) {
    EXPECT_FLOAT_EQ(Synth::NoteHz(69), 440.f);
    EXPECT_NEAR(Synth::NoteHz(60), 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(Synth::NoteHz(81), 880.f);
}

TEST(SynthEnvelope, RisesToTheSustainAndReleasesToExactSilence) {
    Synth::Envelope envelope;
    envelope.attack = 0.01f;
    envelope.decay = 0.02f;
    envelope.sustain = 0.5f;
    envelope.release = 0.05f;
    const float gate = 0.2f;
    // Filled with ones, so what Apply leaves is the envelope itself. The 100 extra frames show
    // that anything past the release is cleared.
    std::vector<float> level(envelope.Frames(gate) + 100, 1.f);
    envelope.Apply(level, gate);
    EXPECT_EQ(level[0], 0.f);
    EXPECT_NEAR(level[441], 1.f, 0.01f);  // top of the attack
    // At 0.19 s the attack and decay, 0.03 s together, are over and the gate of 0.2 s is still
    // open, so this reads the sustain.
    EXPECT_NEAR(level[size_t(0.19f * 44100)], 0.5f, 0.01f);
    EXPECT_EQ(level[envelope.Frames(gate) - 1], 0.f);
    for (size_t i = envelope.Frames(gate); i < level.size(); ++i) ASSERT_EQ(level[i], 0.f);
    // A jump between neighbouring frames would click. The attack climbs from 0 to 1 in 441 frames,
    // about 0.0023 a frame, so 0.01 leaves room for a curve but not for a step.
    for (size_t i = 1; i < level.size(); ++i) {
        ASSERT_LE(std::abs(level[i] - level[i - 1]), 0.01f) << "a step at " << i;
    }
}

TEST(SynthFilter, LowPassKeepsLowsAndDropsHighs) {
    auto amplitudeAfter = [](float hz, bool high) {
        // The filter carries state from sample to sample, so each measurement starts with a new
        // one.
        Synth::OnePole pole(1000.f);
        float peak = 0.f;
        for (int i = 0; i < 44100; ++i) {
            const float x = Synth::Sine(Synth::Phase(hz * float(i) / 44100.f));
            const float y = high ? pole.HighPass(x) : pole.LowPass(x);
            // Only the second half second counts, once the filter has settled from its start.
            if (i > 22050) peak = std::max(peak, std::abs(y));
        }
        return peak;
    };
    // The tones lie a factor of ten either side of the 1000 Hz cutoff, where an ideal one-pole
    // filter lets through about 0.1 of the unwanted tone; hence the bound of 0.15.
    EXPECT_GT(amplitudeAfter(100.f, false), 0.9f);
    EXPECT_LT(amplitudeAfter(10000.f, false), 0.15f);
    EXPECT_LT(amplitudeAfter(100.f, true), 0.15f);
    EXPECT_GT(amplitudeAfter(10000.f, true), 0.9f);
}

TEST(SynthNoise, TheSameSeedGivesTheSameNoiseAndOthersDiffer) {
    NoiseBurst burst;
    burst.seed = 5;
    burst.gate = 0.05f;
    const auto a = burst.Render();
    // Rendering again from the same object must restart the noise from the seed, not carry on
    // where the first render stopped.
    const auto b = burst.Render();
    burst.seed = 6;
    const auto c = burst.Render();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SynthTone, GlidesToItsTargetPitch) {
    Tone tone;
    tone.hz = 200.f;
    tone.glideHz = 800.f;
    tone.glideTime = 0.1f;
    tone.gate = 0.5f;
    const auto samples = tone.Render();
    auto crossingsPerSecond = [&](size_t from, size_t to) {
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        // A cycle crosses zero twice, hence the division by 2.
        return crossings * 44100.0 / double(to - from) / 2.0;
    };
    // The window opens after the 0.1 s glide and closes before the gate does at 0.5 s. In its
    // 11025 frames 800 Hz makes 400 crossings, and 400 * 44100 / 11025 / 2 = 800.
    EXPECT_NEAR(crossingsPerSecond(size_t(0.2 * 44100), size_t(0.45 * 44100)), 800.0, 10.0);
}

TEST(SynthBufferLoop, WhatRunsPastTheEndComesBackAtTheStart) {
    SynthBuffer loop = SynthBuffer::Loop(1000);
    // Ten frames from 995 fill 995 to 999 and then 0 to 4, so frame 5 is the first one left
    // silent. A pan of -1 puts the full gain on the left.
    loop.MixAtFrame(std::vector<float>(10, 1.f), 995, 1.f, -1.f);
    EXPECT_NEAR(loop.left()[999], 1.f, 1e-6);
    EXPECT_NEAR(loop.left()[4], 1.f, 1e-6);
    EXPECT_EQ(loop.left()[5], 0.f);
    // The same 1000 frames as an effect don't wrap: what runs past the end is dropped.
    SynthBuffer once = SynthBuffer::Effect(1000.f / 44100.f);
    once.MixAtFrame(std::vector<float>(10, 1.f), 995, 1.f, -1.f);
    EXPECT_EQ(once.left()[4], 0.f);
}

TEST(SynthBufferLoop, EchoesOfALoopWrapAroundToo) {
    SynthBuffer loop = SynthBuffer::Loop(44100);
    loop.MixAtFrame({1.f}, 44000, 1.f, 0.f);
    loop.Echo(0.1f, 0.5f, 1, 0.f);
    // The delay of 0.1 s is 4410 frames, so the echo lands at 48410 - 44100 = 4310. Its level is
    // checked against the original sample, which keeps the pan's effect on the gain out of the
    // test.
    const size_t echo = (44000 + 4410) % 44100;
    EXPECT_NEAR(loop.left()[echo], 0.5f * loop.left()[44000], 1e-6);
}

TEST(SynthBufferLevels, NormalizeSetsThePeakAndFadesSilenceTheEnds) {
    SynthBuffer mix = SynthBuffer::Effect(0.1f);
    // The value 3 is well above full scale, so Normalize has to turn the mix down here.
    mix.Mix(std::vector<float>(4410, 3.f), 0.f, 1.f, 0.f);
    mix.FadeEdges(0.01f, 0.01f);
    mix.Normalize(0.8f);
    EXPECT_FLOAT_EQ(mix.Peak(), 0.8f);
    EXPECT_EQ(mix.left().front(), 0.f);
    EXPECT_NEAR(mix.left().back(), 0.f, 1e-6);
    const auto clip = mix.ToClip("level");
    EXPECT_EQ(clip->frames(), 4410u);
    // Index 2 * 2205 is the left sample of the middle frame, clear of the 441-frame fades. 0.8 *
    // 32767 = 26213.6 rounds to 26214.
    EXPECT_EQ(clip->samples()[2 * 2205], int16_t(std::lround(0.8f * 32767.f)));
}

}  // namespace
