#pragma once
// Where audio sources send their sound. A backend installs its device; without one the headless
// device below is used, which plays nothing and reports a voice as playing for its clip's length
// of real time.
#include <cstdint>

#include "platform/engine/AudioClip.h"

namespace platform {

using VoiceId = uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice after delaySeconds; returns its id (never 0).
    virtual VoiceId Play(const AudioClipPtr& clip, bool loop, float volume, float delaySeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True from Play until the clip ends (never for a looping voice) or Stop.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once a frame with the real time that passed.
    virtual void Advance(double realSeconds) = 0;
    // The clip will be played: a device that turns clips into a format of its own can start on it
    // now, away from the frames. Nothing by default.
    virtual void Prepare(const AudioClipPtr& /*clip*/) {}

    static AudioDevice& Current();
    // Installs a device (not owned); nullptr restores the headless device.
    static void Install(AudioDevice* device);
};

}  // namespace platform
