/*
 * Turns times, notes and levels into the phases, gains and filter coefficients that voices are
 * built from. An envelope is worked through by a run that remembers its sample number, phase and
 * level between calls, so blocks have to be given to it in order and without gaps. The whole-note
 * version is one such run over a single block. Filters likewise carry their state from one sample
 * to the next.
 */
#include "game/scene/sound/Synth.h"

#include <algorithm>
#include <cmath>

uint32_t Synth::Phase(float cycles) {
    // Taking the floor handles negative input too: -0.25 cycles becomes 0.75, a phase of
    // 3221225472. A fraction that rounds up to 1 gives 2^32, which fits the int64_t and wraps to
    // 0.
    const double fraction = double(cycles) - std::floor(double(cycles));
    return uint32_t(int64_t(fraction * 4294967296.0));
}

float Synth::NoteHz(float midi) {
    return 440.f * std::exp2((midi - 69.f) / 12.f);
}

size_t Synth::Envelope::Frames(float gate) const {
    const float rate = float(kSampleRate);
    // The extra frame is the one at the gate itself: a gate of 0.1 s with a release of 0.05 s
    // gives 4410 + 1 + 2205 = 6616.
    return size_t(std::max(0.f, gate) * rate) + 1 + size_t(std::max(0.f, release) * rate);
}

void Synth::Envelope::Apply(std::vector<float>& out, float gate) const {
    EnvelopeRun(*this, gate, out.size()).Apply(out.data(), out.size());
}

// Raised cosines are sines read from a quarter cycle on: 0.5 - 0.5 sin(2π (1/4 + x/2)).
Synth::EnvelopeRun::EnvelopeRun(const Envelope& envelope, float gate, size_t frames)
    : decays_(envelope.decay > 0.f), sustain_(envelope.sustain) {
    const float rate = float(kSampleRate);
    gateEnd_ = std::min(frames, size_t(std::max(0.f, gate) * rate) + 1);
    const size_t attackFrames = size_t(std::max(0.f, envelope.attack) * rate);
    attackEnd_ = std::min(gateEnd_, attackFrames);
    // Half a cycle, 2^31, spread over the attack; max keeps an attack of no frames from dividing
    // by zero.
    attackStep_ = uint32_t((1ull << 31) / std::max<size_t>(1, attackFrames));
    if (decays_) {
        decayStep_ = std::exp(-1.f / (envelope.decay * rate));
        above_ = 1.f - sustain_;  // the part above the sustain level, shrinking
    }
    const size_t releaseFrames = size_t(std::max(0.f, envelope.release) * rate);
    releaseEnd_ = std::min(frames, gateEnd_ + releaseFrames);
    releaseStep_ = uint32_t((1ull << 31) / std::max<size_t>(1, releaseFrames));
}

void Synth::EnvelopeRun::Apply(float* out, size_t count) {
    // Segment by segment, so that each loop is branch-free.
    const size_t end = at_ + count;
    out -= at_;  // indexed by the note's own sample number
    for (; at_ < std::min(end, attackEnd_); ++at_, phase_ += attackStep_) {
        level_ = 0.5f - 0.5f * Sine(phase_);
        out[at_] *= level_;
    }
    // Without a decay the note holds at full level, whatever sustain says. A gate that ends within
    // the attack skips this, so the release starts from the level reached so far.
    if (at_ == attackEnd_ && at_ < gateEnd_ && !decays_) level_ = 1.f;
    if (decays_) {
        for (; at_ < std::min(end, gateEnd_); ++at_) {
            level_ = sustain_ + above_;
            out[at_] *= level_;
            above_ *= decayStep_;
        }
    } else {
        // Samples held at level 1 need no multiplying, so they are stepped over; max stops at_
        // from moving back once the release has begun.
        at_ = std::max(at_, std::min(end, gateEnd_));
    }
    // Release from wherever the note stood at the gate.
    if (at_ == gateEnd_ && at_ < end) phase_ = (1u << 30) + releaseStep_;
    for (; at_ < std::min(end, releaseEnd_); ++at_, phase_ += releaseStep_) {
        out[at_] *= level_ * (0.5f + 0.5f * Sine(phase_));
    }
    for (; at_ < end; ++at_) out[at_] = 0.f;
}

Synth::OnePole::OnePole(float cutoffHz) {
    coefficient_ =
        cutoffHz <= 0.f ? 1.f : 1.f - std::exp(-2.f * kPi * cutoffHz / float(kSampleRate));
    keep_ = 1.f - coefficient_;
}

void Synth::OnePole::LowPassTwice(std::vector<float>& samples, float hz) {
    OnePole first(hz), second(hz);
    first.LowPassTwice(samples.data(), samples.size(), second);
}

void Synth::OnePole::LowPassTwice(float* samples, size_t count, OnePole& second) {
    for (size_t i = 0; i < count; ++i) samples[i] = second.LowPass(LowPass(samples[i]));
}

void Synth::Pan(float gain, float pan, float& toLeft, float& toRight) {
    // Maps -1..1 to a quarter turn, so the squares of both gains add up to gain squared: the
    // centre gives each side about 0.707.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
    toLeft = gain * std::cos(angle);
    toRight = gain * std::sin(angle);
}
