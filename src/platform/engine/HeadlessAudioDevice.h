#pragma once
// The audio device without sound: it plays nothing and keeps each voice "playing" from Play until
// its delay and then its clip's length of real time have passed (a looping voice until Stop). Real
// time reaches it through Advance, once a frame.
#include <unordered_map>

#include "platform/engine/AudioDevice.h"

namespace platform {

class HeadlessAudioDevice : public AudioDevice {
  public:
    VoiceId Play(const AudioClipPtr& clip, bool loop, float volume, float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // The voice's volume, or -1 once it has ended.
    float volume(VoiceId voice) const;

  private:
    struct Voice {
        double length = 0;
        double delay = 0;   // seconds still to wait before the sound starts
        double played = 0;  // seconds of sound so far
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace platform
