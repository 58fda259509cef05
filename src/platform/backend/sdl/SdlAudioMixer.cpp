/*
 * Voice changes are queued under a lock and applied in the order they were sent when Mix begins a
 * block. Mix then adds the unpaused tracks together in float, drops the one-shots that have run
 * out and clamps the sum to 16 bits. The tracks and work buffers belong to the mixing thread
 * alone, so the lock covers just the queue.
 */
#include "platform/backend/sdl/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SdlAudioMixer::Play(VoiceId voice, std::unique_ptr<AudioClipReader> reader, size_t frames,
                         float volume, bool paused) {
    Send({Kind::Play, voice, std::move(reader), frames, volume, paused});
}

void SdlAudioMixer::Stop(VoiceId voice) {
    Send({Kind::Stop, voice, nullptr});
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume) {
    Send({Kind::Volume, voice, nullptr, 0, volume});
}

void SdlAudioMixer::SetPaused(VoiceId voice, bool paused) {
    Send({Kind::Pause, voice, nullptr, 0, 1.f, paused});
}

void SdlAudioMixer::Send(Command command) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(command));
}

void SdlAudioMixer::TakeCommands() {
    // Commands the main thread is adding right now wait for the next block.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || pending_.empty()) return;
    // Swapping keeps the lock held for a moment only; the emptied vector goes back to the senders
    // with its capacity, so the queue seldom allocates.
    taken_.swap(pending_);
    lock.unlock();
    for (Command& command : taken_) Apply(command);
    taken_.clear();
}

void SdlAudioMixer::Apply(Command& command) {
    // Used by the commands that change a voice; when it has already finished, nothing is found and
    // they do nothing.
    auto track = std::find_if(tracks_.begin(), tracks_.end(),
                              [&](const Track& t) { return t.voice == command.voice; });
    switch (command.kind) {
        case Kind::Play:
            if (command.reader) {
                tracks_.push_back({command.voice, std::move(command.reader), command.frames,
                                   command.frames == 0, std::clamp(command.volume, 0.f, 1.f),
                                   command.paused});
            }
            break;
        case Kind::Stop:
            if (track != tracks_.end()) tracks_.erase(track);
            break;
        case Kind::Volume:
            if (track != tracks_.end()) track->volume = std::clamp(command.volume, 0.f, 1.f);
            break;
        case Kind::Pause:
            if (track != tracks_.end()) track->paused = command.paused;
            break;
    }
}

void SdlAudioMixer::Mix(int16_t* out, size_t frames) {
    TakeCommands();
    const size_t samples = frames * channels_;
    sum_.assign(samples, 0.f);
    if (read_.size() < samples) read_.resize(samples);
    for (Track& track : tracks_) {
        if (track.paused) continue;
        // A one-shot with 300 frames left in a block of 1024 reads 300 and adds nothing to the
        // rest, which stays silent.
        const size_t count = track.loop ? frames : std::min(frames, track.framesLeft);
        track.reader->Read(read_.data(), count);
        for (size_t i = 0; i < count * channels_; ++i) sum_[i] += track.volume * float(read_[i]);
        if (!track.loop) track.framesLeft -= count;
    }
    // A paused one-shot still has frames left, so it survives this.
    std::erase_if(tracks_, [](const Track& t) { return !t.loop && t.framesLeft == 0; });
    for (size_t i = 0; i < samples; ++i) {
        // Clamping waits until all voices are summed: two at 30000 make 60000, which becomes 32767
        // instead of wrapping round.
        out[i] = static_cast<int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
    }
}

}  // namespace platform
