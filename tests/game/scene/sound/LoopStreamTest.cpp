// The streamed loop against the whole loop mixed at once in a SynthBuffer: bit for bit the same
// samples however it is read, from its first read on (notes carried over the loop's end, echoes of
// the end heard at the start) and round the loop again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/scene/sound/LoopStream.h"
#include "game/scene/sound/SynthBuffer.h"

namespace {

struct LoopCase {
    std::string name;
    size_t frames;
    int echoRepeats;            // 0: no echo
    std::vector<size_t> reads;  // frames per read, repeated until 2.5 loops are read
};

Tone Note(float hz, float gate, Synth::Wave wave) {
    Tone tone;
    tone.hz = hz;
    tone.wave = wave;
    tone.gate = gate;
    tone.partials = {{1.f, 1.f, 0.f}, {2.f, 0.3f, 0.02f}};
    tone.vibratoHz = 5.f;
    tone.vibratoDepth = 0.004f;
    tone.envelope.attack = 0.003f;
    tone.envelope.decay = 0.01f;
    tone.envelope.sustain = 0.7f;
    tone.envelope.release = 0.01f;
    tone.lowPass = 5000.f;
    return tone;
}

std::shared_ptr<LoopScore> Score(const LoopCase& c) {
    auto score = std::make_shared<LoopScore>();
    score->frames = c.frames;
    const size_t n = c.frames;
    // Dry and echoed notes that start the loop, overlap, and run over its end.
    score->notes = {
        {Note(220.f, 0.02f, Synth::Wave::Sine), 0, 0.5f, -0.3f, false},
        {Note(330.f, 0.03f, Synth::Wave::Triangle), n / 3, 0.4f, 0.2f, true},
        {Note(440.f, 0.01f, Synth::Wave::SoftSquare), n - 300, 0.6f, 0.7f, false},
        {Note(550.f, 0.015f, Synth::Wave::Sine), n - 200, 0.5f, -0.6f, true},
        {Note(660.f, 0.005f, Synth::Wave::Sine), n / 2, 0.3f, 0.f, true},
    };
    score->echo = EchoTap::Make(0.01f, 0.4f, c.echoRepeats, 0.7f, n, true);
    score->peak = 0.8f;
    return score;
}

std::vector<int16_t> MixedAtOnce(const LoopScore& score, int echoRepeats) {
    SynthBuffer mix = SynthBuffer::Loop(score.frames);
    SynthBuffer lead = SynthBuffer::Loop(score.frames);
    for (const LoopScore::Note& note : score.notes) {
        (note.echoed ? lead : mix)
            .MixAtFrame(note.tone.Render(), note.startFrame, note.gain, note.pan);
    }
    lead.Echo(0.01f, 0.4f, echoRepeats, 0.7f);
    mix.Add(lead, 1.f);
    mix.Normalize(score.peak);
    return mix.ToSamples();
}

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopStreamMatches : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopStreamMatches, TheWholeLoopMixedAtOnce) {
    const LoopCase& c = GetParam();
    const std::shared_ptr<LoopScore> score = Score(c);
    const std::vector<int16_t> once = MixedAtOnce(*score, c.echoRepeats);
    LoopStream stream(score, LoopStream::Level(score));
    const size_t total = c.frames * 5 / 2;
    std::vector<int16_t> streamed(total * 2);
    for (size_t at = 0, r = 0; at < total; ++r) {
        const size_t count = std::min(c.reads[r % c.reads.size()], total - at);
        stream.Read(streamed.data() + at * 2, count);
        at += count;
    }
    for (size_t i = 0; i < streamed.size(); ++i) {
        ASSERT_EQ(streamed[i], once[i % once.size()]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopStreamMatches,
    ::testing::Values(LoopCase{"NoEcho", 3000, 0, {3000}},
                      LoopCase{"EchoReadInOddSizes", 3000, 3, {7, 1000, 1, 513, 2048}},
                      LoopCase{"EchoLongerThanTheBlocks", 9000, 3, {9000}},
                      LoopCase{"ShortLoopOverlappingItself", 1500, 2, {100, 333}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

}  // namespace
