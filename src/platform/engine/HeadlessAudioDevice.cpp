/*
 * Simulates voices by counting time instead of producing sound. Play stores a voice under a fresh
 * id, Advance uses up its delay and then its length, and finished voices are erased. The other
 * calls look the id up, so an ended or unknown voice is ignored or reported as not playing.
 */
#include "platform/engine/HeadlessAudioDevice.h"

#include <algorithm>

namespace platform {

VoiceId HeadlessAudioDevice::Play(const AudioClipPtr& clip, bool loop, float volume,
                                  float delaySeconds) {
    const VoiceId id = next_++;
    Voice v;
    v.length = clip ? clip->length() : 0;
    v.delay = std::max(0.f, delaySeconds);
    v.volume = volume;
    v.loop = loop && v.length > 0;  // an empty clip cannot loop: it ends at once
    voices_.emplace(id, v);
    return id;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // The delay test keeps an empty clip playing while it waits to start.
    return it != voices_.end() &&
           (it->second.loop || it->second.played < it->second.length || it->second.delay > 0);
}

float HeadlessAudioDevice::volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.volume : -1.f;
}

void HeadlessAudioDevice::Advance(double realSeconds) {
    // A hair of slack: n frames of d seconds play a clip of n·d seconds to its end.
    constexpr double kSlack = 1e-6;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        double dt = v.paused ? 0 : realSeconds;
        // The delay takes its share of the step first: with 0.3 s to wait and a 0.5 s step, 0.2 s
        // counts as sound.
        const double waited = std::min(v.delay, dt);
        v.delay -= waited;
        dt -= waited;
        if (v.delay <= kSlack) v.delay = 0;
        // For a looping voice this grows past length, which is why loop is tested separately.
        v.played += dt;
        if (!v.loop && v.delay == 0 && v.played + kSlack >= v.length) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
