#include "game/scene/sound/MusicRecipe.h"

#include <array>

#include "game/scene/sound/LoopStream.h"

namespace {

constexpr size_t kBeatFrames = size_t(Synth::kSampleRate) * 60 / MusicRecipe::kBeatsPerMinute;
constexpr size_t kLoopBeats = size_t(MusicRecipe::kBars) * MusicRecipe::kBeatsPerBar;
constexpr float kBeatSeconds = 60.f / float(MusicRecipe::kBeatsPerMinute);
constexpr float kPeak = 0.7f;

struct Chord {
    std::array<int, 4> pad;  // MIDI notes, low to high
    int bass;
    std::array<int, 4> arpeggio;
};

constexpr Chord kCmaj7{{55, 60, 64, 71}, 48, {72, 76, 79, 83}};
constexpr Chord kAm7{{55, 60, 64, 69}, 45, {69, 72, 76, 79}};
constexpr Chord kFmaj7{{53, 57, 60, 64}, 41, {69, 72, 77, 81}};
constexpr Chord kG{{55, 59, 62, 67}, 43, {67, 71, 74, 79}};
constexpr Chord kEm7{{55, 59, 62, 64}, 40, {71, 74, 76, 79}};
constexpr Chord kGsus4{{55, 60, 62, 67}, 43, {67, 72, 74, 79}};

// One chord a bar; the suspended last chord leans back into the first.
constexpr std::array<const Chord*, MusicRecipe::kBars> kProgression{
    &kCmaj7, &kAm7, &kFmaj7, &kG, &kCmaj7, &kEm7, &kFmaj7, &kG, &kAm7, &kEm7, &kFmaj7, &kGsus4};

// Chord tones by eighth note, and how hard each eighth is struck.
constexpr std::array<int, 8> kArpeggioSteps{0, 1, 2, 3, 2, 1, 2, 3};
constexpr std::array<int, 8> kLaterArpeggioSteps{0, 2, 1, 3, 2, 3, 1, 2};
constexpr std::array<float, 8> kAccents{1.f, 0.55f, 0.75f, 0.55f, 0.85f, 0.55f, 0.75f, 0.6f};

struct TuneNote {
    float beat;
    float beats;
    int midi;
};

constexpr TuneNote kTune[] = {
    {16, 1.5f, 79}, {17.5f, 0.5f, 76}, {18, 1, 74}, {19, 1, 76},  // over C
    {20, 2, 71},    {22, 1, 67},       {23, 1, 71},               // over Em7
    {24, 1.5f, 69}, {25.5f, 0.5f, 72}, {26, 2, 76},               // over F
    {28, 3, 74},                                                  // over G
    {32, 1.5f, 72}, {33.5f, 0.5f, 76}, {34, 2, 79},               // over Am7
    {36, 1, 79},    {37, 1, 76},       {38, 1, 74}, {39, 1, 71},  // over Em7
    {40, 2, 72},    {42, 1, 69},       {43, 1, 72},               // over F
    {44, 2, 74},                                                  // over Gsus4
};

enum class Voice { Pad, Bass, Arpeggio, Tune };

Tone Instrument(Voice voice, int midi, float gate) {
    Tone tone;
    tone.hz = Synth::NoteHz(float(midi));
    tone.gate = gate;
    switch (voice) {
        case Voice::Pad:
            // Two slightly detuned sines drift in and out of phase: a slow, soft shimmer.
            tone.partials = {
                {1.f, 0.6f, 0.f}, {1.0035f, 0.4f, 0.f}, {2.f, 0.14f, 0.f}, {3.f, 0.04f, 0.f}};
            tone.envelope.attack = 0.5f;
            tone.envelope.release = 1.f;
            break;
        case Voice::Bass:
            tone.partials = {{1.f, 1.f, 0.f}, {2.f, 0.25f, 0.4f}, {3.f, 0.06f, 0.2f}};
            tone.envelope.attack = 0.02f;
            tone.envelope.decay = 0.5f;
            tone.envelope.sustain = 0.7f;
            tone.envelope.release = 0.25f;
            break;
        case Voice::Arpeggio:
            tone.partials = {{1.f, 1.f, 0.5f}, {2.f, 0.25f, 0.2f}, {3.f, 0.08f, 0.1f}};
            tone.envelope.attack = 0.004f;
            tone.envelope.release = 0.9f;
            break;
        case Voice::Tune:
            tone.partials = {{1.f, 1.f, 0.f}, {2.f, 0.12f, 0.f}, {3.f, 0.04f, 0.f}};
            tone.vibratoHz = 4.8f;
            tone.vibratoDepth = 0.003f;
            tone.envelope.attack = 0.07f;
            tone.envelope.decay = 0.4f;
            tone.envelope.sustain = 0.8f;
            tone.envelope.release = 0.35f;
            break;
    }
    return tone;
}

size_t BeatFrame(float beat) {
    return size_t(beat * float(kBeatFrames) + 0.5f);
}

void Place(LoopScore& score, Voice voice, int midi, float gate, size_t frame, float gain,
           float pan) {
    // The arpeggio and the tune are the lead, which the echo gives some space.
    const bool lead = voice == Voice::Arpeggio || voice == Voice::Tune;
    score.notes.push_back({Instrument(voice, midi, gate), frame, gain, pan, lead});
}

void AddPad(LoopScore& score) {
    constexpr std::array<float, 4> kPans{-0.4f, -0.13f, 0.13f, 0.4f};
    for (size_t bar = 0; bar < kProgression.size(); ++bar) {
        const bool last = bar + 1 == kProgression.size();
        const float barSeconds = kBeatSeconds * MusicRecipe::kBeatsPerBar;
        // Chords overlap into the next one; the last fades out by the loop's end, a breath
        // before the tune starts again.
        const float gate = last ? barSeconds - 1.f : barSeconds + 0.1f;
        for (size_t i = 0; i < 4; ++i) {
            Place(score, Voice::Pad, kProgression[bar]->pad[i], gate,
                  BeatFrame(float(bar * MusicRecipe::kBeatsPerBar)), 0.16f, kPans[i]);
        }
    }
}

void AddBass(LoopScore& score) {
    for (size_t bar = 0; bar < kProgression.size(); ++bar) {
        const bool last = bar + 1 == kProgression.size();
        const float start = float(bar * MusicRecipe::kBeatsPerBar);
        const int root = kProgression[bar]->bass;
        Place(score, Voice::Bass, root, 1.8f * kBeatSeconds, BeatFrame(start), 0.35f, 0.f);
        if (!last) {
            Place(score, Voice::Bass, root, 1.8f * kBeatSeconds, BeatFrame(start + 2.f), 0.26f,
                  0.f);
        }
    }
}

void AddArpeggio(LoopScore& score) {
    for (size_t bar = 0; bar < kProgression.size(); ++bar) {
        const bool last = bar + 1 == kProgression.size();
        const auto& steps = bar < 4 ? kArpeggioSteps : kLaterArpeggioSteps;
        // Under the tune the arpeggio steps back a little.
        const float level = bar < 4 ? 0.24f : 0.17f;
        for (size_t step = 0; step < (last ? 4 : 8); ++step) {
            const int midi = kProgression[bar]->arpeggio[size_t(steps[step])];
            const float beat = float(bar * MusicRecipe::kBeatsPerBar) + 0.5f * float(step);
            Place(score, Voice::Arpeggio, midi, 0.05f, BeatFrame(beat), level * kAccents[step],
                  step % 2 == 0 ? -0.3f : 0.3f);
        }
    }
}

void AddTune(LoopScore& score) {
    for (const TuneNote& note : kTune) {
        const float gate = note.beats * kBeatSeconds - 0.06f;
        Place(score, Voice::Tune, note.midi, gate, BeatFrame(note.beat), 0.3f, 0.1f);
    }
}

std::shared_ptr<const LoopScore> CalmLoopScore() {
    auto score = std::make_shared<LoopScore>();
    score->frames = MusicRecipe::LoopFrames();
    AddPad(*score);
    AddBass(*score);
    AddArpeggio(*score);
    AddTune(*score);
    // A dotted-eighth echo bouncing between the sides.
    score->echo = EchoTap::Make(0.75f * kBeatSeconds, 0.3f, 3, 0.7f, score->frames, true);
    score->peak = kPeak;
    return score;
}

}  // namespace

size_t MusicRecipe::LoopFrames() {
    return kLoopBeats * kBeatFrames;
}

std::unique_ptr<platform::AudioClipReader> MusicRecipe::CalmLoop() {
    // Made and levelled once, by the first reader (a pass over the whole loop); each reader then
    // plays it from the start.
    static const std::shared_ptr<const LoopScore> score = CalmLoopScore();
    static const float scale = LoopStream::Level(score);
    return std::make_unique<LoopStream>(score, scale);
}
