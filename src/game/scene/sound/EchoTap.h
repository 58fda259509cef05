#pragma once
// The repeats of an echo, each `feedback` times the one before and `delay` later, bouncing between
// the sides by `spread` (0 keeps them centred). Shared by the mix buffer's echo and the streamed
// loop's delay line, so that both add exactly the same.
#include <cstddef>
#include <vector>

struct EchoTap {
    size_t shift;  // frames behind the sample it is added to
    float gain, keep, cross;
    bool toRight;

    // A mix of `frames` frames: a loop's repeats wrap round, a one-shot's stop at its end.
    static std::vector<EchoTap> Make(float delaySeconds, float feedback, int repeats, float spread,
                                     size_t frames, bool looping);
    // The furthest shift.
    static size_t Reach(const std::vector<EchoTap>& taps);

    // Adds this repeat of the dry sample (l, r) to the sample being made.
    void Add(float l, float r, float& left, float& right) const {
        // Odd repeats lean to the right and even ones to the left.
        if (toRight) {
            left += keep * l;
            right += gain * r + cross * l;
        } else {
            left += gain * l + cross * r;
            right += keep * r;
        }
    }
};
