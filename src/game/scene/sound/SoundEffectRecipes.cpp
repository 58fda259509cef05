/*
 * Builds each short effect by layering voices into one stereo buffer. A recipe sizes the buffer,
 * renders tones and noise bursts, mixes each in at a start time, gain and pan, and may then echo
 * or saturate the sum. Finish comes last, since it sets the edges and the final peak of everything
 * mixed before it. Gains inside a recipe therefore set only the balance between its layers, while
 * the peak passed to Finish sets how loud the effect is next to the others. Noise and random
 * choices use fixed seeds, so a recipe repeats exactly.
 */
#include "game/scene/sound/SoundEffectRecipes.h"

#include <vector>

#include "game/scene/sound/NoiseBurst.h"
#include "game/scene/sound/Tone.h"

namespace {

using Wave = Synth::Wave;

// Short fades on every effect, so that neither end clicks whatever the voices do.
constexpr float kFadeIn = 0.002f;
constexpr float kFadeOut = 0.02f;

// Sets only attack and release; decay and sustain keep the envelope's defaults, so a voice that
// needs them, such as the buzz in BlockMiss, fills in its envelope by hand.
Synth::Envelope Percussive(float attack, float release) {
    Synth::Envelope envelope;
    envelope.attack = attack;
    envelope.release = release;
    return envelope;
}

// Fades before normalizing, because a fade can lower the loudest sample: in the other order a mix
// that peaks near an edge would end up below `peak`. The buffer is taken by value, so callers move
// theirs in and avoid a copy.
SynthBuffer Finish(SynthBuffer mix, float peak, float fadeOut = kFadeOut) {
    mix.FadeEdges(kFadeIn, fadeOut);
    mix.Normalize(peak);
    return mix;
}

// A struck chime; more `richness` adds higher partials, the way a bigger bell rings brighter.
Tone Chime(float midi, int richness, float ring) {
    Tone tone;
    tone.hz = Synth::NoteHz(midi);
    // Higher partials get a shorter ring, so the chime starts bright and mellows as it dies away.
    // With a ring of 0.28 the three values are 0.28, 0.14 and 0.084.
    tone.partials = {{1.f, 1.f, ring}, {2.f, 0.38f, ring * 0.5f}, {3.f, 0.16f, ring * 0.3f}};
    if (richness >= 2) tone.partials.push_back({4.16f, 0.10f, ring * 0.18f});
    if (richness >= 3) tone.partials.push_back({5.43f, 0.07f, ring * 0.12f});
    // The release scales with the ring, so that the envelope doesn't cut a long chime short: a
    // ring of 0.28 gets a release of about 0.45 s.
    tone.envelope = Percussive(0.003f, ring * 1.6f);
    tone.gate = 0.02f;
    tone.lowPass = 9000.f;
    return tone;
}

// Major arpeggio of chimes, one every `step` seconds, a touch softer as it climbs.
void Arpeggio(SynthBuffer& mix, const std::vector<float>& notes, float step, int richness,
              float ring) {
    for (size_t i = 0; i < notes.size(); ++i) {
        // Spreads the notes evenly from left to right: three notes land at -0.35, 0 and 0.35. A
        // single note stays in the centre, which also avoids dividing by zero.
        const float pan = notes.size() > 1 ? -0.35f + 0.7f * float(i) / float(notes.size() - 1) : 0;
        // Each note loses 0.06 of gain, so the fifth plays at 0.76. The factor would reach zero
        // and then turn negative from the seventeenth note on.
        mix.Mix(Chime(notes[i], richness, ring).Render(), step * float(i), 1.f - 0.06f * float(i),
                pan);
    }
}

// High glassy pings scattered in time and across the stereo field.
void Sparkles(SynthBuffer& mix, uint32_t seed, int count, float spanSeconds, float gain) {
    static constexpr float kPentatonic[] = {91, 93, 96, 98, 100, 103, 105, 108};
    // One generator supplies time, pitch and pan for each ping in turn, so adding, removing or
    // reordering a draw changes every ping after it.
    Synth::Noise random(seed);
    for (int i = 0; i < count; ++i) {
        const float at = spanSeconds * random.Unit();
        Tone ping;
        ping.hz = Synth::NoteHz(kPentatonic[random.NextBits() % 8]);
        ping.partials = {{1.f, 1.f, 0.07f}, {2.76f, 0.3f, 0.025f}};
        ping.envelope = Percussive(0.002f, 0.16f);
        ping.gate = 0.004f;
        // Later pings are quieter: the factor falls from 1 at the start to 0.4 at the end of the
        // span. `spanSeconds` must not be zero, as it divides here.
        mix.Mix(ping.Render(), at, gain * (1.f - 0.6f * at / spanSeconds), random.Next() * 0.8f);
    }
}

}  // namespace

SynthBuffer SoundEffectRecipes::Button() {
    SynthBuffer mix = SynthBuffer::Effect(0.09f);
    Tone click;
    click.hz = 1700.f;
    click.glideHz = 1150.f;
    click.glideTime = 0.012f;
    click.partials = {{1.f, 1.f, 0.012f}, {2.02f, 0.2f, 0.006f}};
    click.envelope = Percussive(0.0015f, 0.04f);
    click.gate = 0.015f;
    click.lowPass = 6000.f;
    mix.Mix(click.Render(), 0.f, 1.f);
    Tone body;
    body.hz = 620.f;
    body.partials = {{1.f, 1.f, 0.018f}};
    body.envelope = Percussive(0.0015f, 0.05f);
    body.gate = 0.01f;
    mix.Mix(body.Render(), 0.f, 0.5f);
    // A very short noise tick on top of the two tones gives the press its edge. The high-pass
    // keeps it out of the range of the 620 Hz body.
    NoiseBurst tick;
    tick.seed = 11;
    tick.envelope = Percussive(0.0005f, 0.006f);
    tick.gate = 0.002f;
    tick.highPass = 2500.f;
    tick.lowPassFrom = 9000.f;
    mix.Mix(tick.Render(), 0.f, 0.25f);
    // A shorter fade-out than the default, since the whole effect lasts only 0.09 s.
    return Finish(std::move(mix), 0.5f, 0.01f);
}

SynthBuffer SoundEffectRecipes::BlockSelected() {
    SynthBuffer mix = SynthBuffer::Effect(0.18f);
    Tone pluck;
    // A small upward flick, as if the piece were lifted.
    pluck.hz = 680.f;
    pluck.glideHz = 1020.f;
    pluck.glideTime = 0.03f;
    pluck.partials = {{1.f, 1.f, 0.06f}, {2.f, 0.35f, 0.03f}, {3.f, 0.12f, 0.015f}};
    pluck.envelope = Percussive(0.002f, 0.09f);
    pluck.gate = 0.05f;
    pluck.lowPass = 7000.f;
    mix.Mix(pluck.Render(), 0.f, 1.f);
    NoiseBurst tick;
    tick.seed = 23;
    tick.envelope = Percussive(0.0005f, 0.008f);
    tick.gate = 0.003f;
    tick.highPass = 3000.f;
    tick.lowPassFrom = 10000.f;
    mix.Mix(tick.Render(), 0.f, 0.3f);
    return Finish(std::move(mix), 0.55f);
}

SynthBuffer SoundEffectRecipes::BlockPlace() {
    SynthBuffer mix = SynthBuffer::Effect(0.3f);
    Tone thud;
    thud.hz = 190.f;
    thud.glideHz = 96.f;
    thud.glideTime = 0.05f;
    // Inharmonic upper modes give the wooden colour.
    thud.partials = {{1.f, 1.f, 0.09f}, {1.58f, 0.35f, 0.035f}, {2.71f, 0.2f, 0.02f}};
    thud.envelope = Percussive(0.002f, 0.16f);
    thud.gate = 0.1f;
    thud.lowPass = 2500.f;
    mix.Mix(thud.Render(), 0.f, 1.f);
    Tone knock;
    knock.hz = 820.f;
    knock.partials = {{1.f, 1.f, 0.012f}, {2.3f, 0.3f, 0.006f}};
    knock.envelope = Percussive(0.001f, 0.04f);
    knock.gate = 0.01f;
    mix.Mix(knock.Render(), 0.f, 0.3f);
    // The low-pass closes from 2500 to 500 Hz during the burst, so the impact begins bright and
    // ends dull, while the high-pass leaves the lowest range to the thud.
    NoiseBurst body;
    body.seed = 37;
    body.envelope = Percussive(0.001f, 0.035f);
    body.gate = 0.005f;
    body.lowPassFrom = 2500.f;
    body.lowPassTo = 500.f;
    body.highPass = 150.f;
    mix.Mix(body.Render(), 0.f, 0.6f);
    return Finish(std::move(mix), 0.8f);
}

SynthBuffer SoundEffectRecipes::BlockMiss() {
    SynthBuffer mix = SynthBuffer::Effect(0.28f);
    Tone buzz;
    buzz.wave = Wave::SoftSquare;
    buzz.hz = 123.f;
    buzz.glideHz = 108.f;
    // As long as gate and release together (0.17 + 0.08 s), so the pitch sags through the whole
    // buzz instead of settling early.
    buzz.glideTime = 0.25f;
    // Two close pitches beat against each other: the dull "no" of a buzzer.
    buzz.partials = {{1.f, 1.f, 0.f}, {1.013f, 0.8f, 0.f}};
    buzz.envelope.attack = 0.008f;
    buzz.envelope.decay = 0.1f;
    buzz.envelope.sustain = 0.6f;
    buzz.envelope.release = 0.08f;
    buzz.gate = 0.17f;
    buzz.lowPass = 1100.f;
    mix.Mix(buzz.Render(), 0.f, 1.f);
    return Finish(std::move(mix), 0.38f);
}

SynthBuffer SoundEffectRecipes::DestroySquare() {
    SynthBuffer mix = SynthBuffer::Effect(0.75f);
    // The whoosh: two independent noise bands, one per side, for width.
    for (int side = 0; side < 2; ++side) {
        NoiseBurst whoosh;
        // The seeds must differ: the same noise on both sides would merge into one source in the
        // middle.
        whoosh.seed = 101 + uint32_t(side);
        whoosh.envelope.attack = 0.05f;
        whoosh.envelope.decay = 0.12f;
        whoosh.envelope.sustain = 0.3f;
        whoosh.envelope.release = 0.45f;
        whoosh.gate = 0.2f;
        whoosh.highPass = 2000.f;
        // The cutoff rises here, unlike in BlockPlace and Explosion, so the whoosh opens up as it
        // passes.
        whoosh.lowPassFrom = 3000.f;
        whoosh.lowPassTo = 11000.f;
        mix.Mix(whoosh.Render(), 0.f, 0.6f, side == 0 ? -0.6f : 0.6f);
    }
    NoiseBurst crack;
    crack.seed = 103;
    crack.envelope = Percussive(0.001f, 0.04f);
    crack.gate = 0.008f;
    crack.highPass = 4000.f;
    mix.Mix(crack.Render(), 0.f, 0.35f);
    // The last ping can start at 0.45 s and has about 0.16 s of gate and release, which fits in
    // the 0.75 s buffer.
    Sparkles(mix, 107, 16, 0.45f, 0.3f);
    return Finish(std::move(mix), 0.75f, 0.05f);
}

SynthBuffer SoundEffectRecipes::Good() {
    SynthBuffer mix = SynthBuffer::Effect(0.9f);
    Arpeggio(mix, {72, 76}, 0.09f, 1, 0.28f);  // C5 E5
    // Comes after the chimes are mixed in, because the echo works on what the buffer already
    // holds.
    mix.Echo(0.11f, 0.25f, 2, 0.6f);
    return Finish(std::move(mix), 0.7f, 0.08f);
}

SynthBuffer SoundEffectRecipes::Great() {
    SynthBuffer mix = SynthBuffer::Effect(1.1f);
    Arpeggio(mix, {76, 79, 84}, 0.08f, 2, 0.32f);  // E5 G5 C6
    mix.Echo(0.11f, 0.28f, 3, 0.6f);
    return Finish(std::move(mix), 0.72f, 0.1f);
}

SynthBuffer SoundEffectRecipes::Ex() {
    SynthBuffer mix = SynthBuffer::Effect(1.4f);
    Arpeggio(mix, {79, 84, 88, 91, 96}, 0.07f, 3, 0.36f);  // G5 C6 E6 G6 C7
    Sparkles(mix, 211, 10, 0.6f, 0.12f);
    // Placed after both layers, so the sparkles echo along with the chimes.
    mix.Echo(0.12f, 0.3f, 3, 0.6f);
    return Finish(std::move(mix), 0.75f, 0.12f);
}

SynthBuffer SoundEffectRecipes::GameOver() {
    SynthBuffer mix = SynthBuffer::Effect(1.5f);
    // Two voices a minor third apart sliding down two octaves together.
    for (int voice = 0; voice < 2; ++voice) {
        Tone fall;
        fall.wave = Wave::Triangle;
        // 0.8409 is two to the power of -3/12, three semitones down. Both ends of the glide are
        // scaled by it, so the interval holds all the way: 392 to 98 Hz beside about 330 to 82 Hz.
        const float ratio = voice == 0 ? 1.f : 0.8409f;
        fall.hz = 392.f * ratio;
        fall.glideHz = 98.f * ratio;
        fall.glideTime = 1.2f;
        fall.partials = {{1.f, 1.f, 0.f}, {2.f, 0.15f, 0.6f}};
        fall.vibratoHz = 5.f;
        fall.vibratoDepth = 0.008f;
        fall.envelope.attack = 0.03f;
        fall.envelope.decay = 0.6f;
        fall.envelope.sustain = 0.6f;
        fall.envelope.release = 0.45f;
        fall.gate = 1.0f;
        fall.lowPass = 1800.f;
        mix.Mix(fall.Render(), 0.f, voice == 0 ? 1.f : 0.6f, voice == 0 ? -0.15f : 0.15f);
    }
    return Finish(std::move(mix), 0.7f, 0.05f);
}

SynthBuffer SoundEffectRecipes::Explosion() {
    SynthBuffer mix = SynthBuffer::Effect(1.3f);
    for (int side = 0; side < 2; ++side) {
        NoiseBurst blast;
        blast.seed = 307 + uint32_t(side);
        blast.envelope = Percussive(0.003f, 1.1f);
        blast.gate = 0.04f;
        // Fades the noise on top of its envelope: after 0.3 s this factor alone is down to about
        // 37 percent, so the long release leaves only a faint rumble.
        blast.decay = 0.3f;
        blast.lowPassFrom = 4000.f;
        blast.lowPassTo = 150.f;
        mix.Mix(blast.Render(), 0.f, 0.9f, side == 0 ? -0.5f : 0.5f);
    }
    Tone drop;
    drop.hz = 120.f;
    drop.glideHz = 38.f;
    drop.glideTime = 0.5f;
    drop.partials = {{1.f, 1.f, 0.45f}, {2.f, 0.3f, 0.15f}};
    drop.envelope = Percussive(0.004f, 0.9f);
    drop.gate = 0.3f;
    mix.Mix(drop.Render(), 0.f, 1.f);
    // Saturation depends on level, so it must follow all the mixing and precede Finish: the blast
    // and the drop are squashed together, and normalizing then sets the peak.
    mix.Saturate(1.5f);
    return Finish(std::move(mix), 0.85f, 0.1f);
}
