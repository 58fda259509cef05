#pragma once
// Plays a clip through the installed audio device. Playing is tied to the component: disabling it,
// deactivating its object or destroying it stops the sound.
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Component.h"

namespace platform {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;          // 0..1; changes reach a playing voice at the end of the frame
    bool playOnAwake = false;  // plays whenever the source becomes active and enabled

    // Starts the clip from its beginning, stopping what was playing. Needs a clip and an active,
    // enabled source.
    void Play();
    // As Play, with the sound starting `seconds` of real time later.
    void PlayDelayed(float seconds);
    void Stop();
    // From Play (the delay included) until the clip has played out or Stop.
    bool isPlaying() const;
    // Seconds into the clip: 0 on Play and through the delay, wrapping when looping.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Begin(float delaySeconds);
    static double Now();

    VoiceId voice_ = 0;
    double soundStart_ = 0;  // unscaled time at which the sound begins
    double pausedAt_ = -1;
    float sentVolume_ = 1;
};

}  // namespace platform
