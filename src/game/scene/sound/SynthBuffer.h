#pragma once
// A stereo mix in floating point that voices are placed into, then echoed, faded, levelled and
// turned into a 16-bit clip. A looping buffer wraps whatever runs past its end to its start, so
// that its last sample leads into its first one like any two neighbours.
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"

class SynthBuffer {
  public:
    static constexpr int kChannels = 2;

    // A one-shot sound of that length.
    static SynthBuffer Effect(float seconds);
    // A loop of exactly that many frames.
    static SynthBuffer Loop(size_t frames);

    size_t frames() const { return left_.size(); }
    bool looping() const { return looping_; }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

    // Adds mono samples from `startSeconds` on, at `gain`, panned from -1 (left) to 1 (right).
    void Mix(const std::vector<float>& mono, float startSeconds, float gain, float pan = 0.f);
    void MixAtFrame(const std::vector<float>& mono, size_t startFrame, float gain, float pan);
    // Adds another mix of the same rate, sample by sample, from the start.
    void Add(const SynthBuffer& other, float gain);
    // Repeats of the whole mix every `delaySeconds`, each `feedback` times the previous one and
    // bouncing between the sides by `spread` (0 keeps them centred).
    void Echo(float delaySeconds, float feedback, int repeats, float spread);
    // Raised-cosine fades at both ends; never used on a loop, whose ends meet.
    void FadeEdges(float inSeconds, float outSeconds);
    // Soft saturation: rounds the loudest moments off instead of clipping them.
    void Saturate(float drive);
    float Peak() const;
    // Scales the mix so that its loudest sample reaches `peak` of full scale.
    void Normalize(float peak);

    platform::AudioClipPtr ToClip(std::string name) const;
    // The interleaved 16-bit samples ToClip's clip holds.
    std::vector<int16_t> ToSamples() const;

  private:
    SynthBuffer(size_t frames, bool looping);
    std::vector<float> left_;
    std::vector<float> right_;
    bool looping_;
};
