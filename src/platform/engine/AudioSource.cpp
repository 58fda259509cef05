/*
 * Keeps at most one voice on the audio device and follows its position with a clock of its own.
 * Begin stops the old voice, starts a new one and notes when its sound begins; time() counts from
 * that moment, which a pause later shifts. A voice that ends by itself keeps its id until the next
 * Stop, so isPlaying asks the device as well.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace platform {

// The device is advanced by the unscaled frame times, so the source's clock uses their sum too.
double AudioSource::Now() {
    return Time::state()->unscaledTime;
}

void AudioSource::Play() {
    Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
    Begin(std::max(0.f, seconds));
}

void AudioSource::Begin(float delaySeconds) {
    if (!clip) {
        Log::Warning("AudioSource: no clip to play on " + gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled source on " + gameObject().name());
        return;
    }
    Stop();
    voice_ = AudioDevice::Current().Play(clip, loop, volume, delaySeconds);
    sentVolume_ = volume;
    // Lies in the future during a delay; time() turns the negative difference into 0.
    soundStart_ = Now() + delaySeconds;
    pausedAt_ = -1;
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioDevice::Current().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioDevice::Current().IsPlaying(voice_);
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    // While paused the clock stands at the moment of the pause.
    const double now = pausedAt_ >= 0 ? pausedAt_ : Now();
    const double played = std::max(0.0, now - soundStart_);
    const double length = clip ? clip->length() : 0;
    if (length <= 0) return 0;
    return static_cast<float>(loop ? std::fmod(played, length) : std::min(played, length));
}

void AudioSource::Awake() {
    // The device hears of real time through the world's audio system: make sure there is one.
    gameObject().world().GetSystem<AudioSystem>();
}

void AudioSource::OnEnable() {
    // Without the clip check, Begin would log a warning for a source that has no clip yet.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::LateUpdate() {
    // Play already passed the volume on, so the device hears only of later changes.
    if (voice_ == 0 || volume == sentVolume_) return;
    AudioDevice::Current().SetVolume(voice_, volume);
    sentVolume_ = volume;
}

void AudioSource::OnApplicationPause(bool paused) {
    if (voice_ == 0) return;
    AudioDevice::Current().SetPaused(voice_, paused);
    // A repeated pause keeps the first moment.
    if (paused && pausedAt_ < 0) {
        pausedAt_ = Now();
    } else if (!paused && pausedAt_ >= 0) {
        // Moves the start by the time spent paused: started at 10, paused at 12 and resumed at 15,
        // it becomes 13, so time() continues from 2.
        soundStart_ += Now() - pausedAt_;
        pausedAt_ = -1;
    }
}

}  // namespace platform
