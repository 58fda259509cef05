#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/sdl/SdlAudioChunk.h"
#include "platform/backend/sdl/SdlAudioConverter.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

// A hair of slack: n frames of d seconds play a clip of n·d seconds to its end.
constexpr double kSlack = 1e-6;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int sampleRate, int bufferFrames) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        if (!warned_) {
            Log::Warning(std::string("No sound device, running silent: ") + SDL_GetError());
            warned_ = true;
        }
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
    deviceFormat_ = format;
    channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    converter_ = std::make_unique<SdlAudioConverter>(deviceRate_, deviceFormat_, deviceChannels_);
    open_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (!open_) return;
    converter_.reset();
    toConvert_.clear();
    Mix_HaltChannel(-1);
    voices_.clear();  // voices fall back to nothing; their ids now read as stopped
    chunks_.clear();
    channelOwner_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool SdlAudioDevice::IsCached(const AudioClipPtr& clip) const {
    auto it = chunks_.find(clip.get());
    // A dead clip's address can come back for a new clip: the weak pointer tells them apart.
    return it != chunks_.end() && it->second.clip.lock() == clip;
}

void SdlAudioDevice::Prepare(const AudioClipPtr& clip) {
    if (!open_ || !clip || IsCached(clip)) return;
    chunks_[clip.get()] = CachedChunk{clip, nullptr, true};
    // Handed over at the next frame's start, so the frame that asked is not slowed by the work.
    toConvert_.push_back(clip);
}

std::shared_ptr<SdlAudioChunk> SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (!open_ || !clip) return nullptr;
    if (IsCached(clip)) return chunks_[clip.get()].chunk;
    if (clip->madeOnDemand()) {
        Prepare(clip);
        return nullptr;
    }
    auto chunk = SdlAudioChunk::Convert(*clip, deviceRate_, deviceFormat_, deviceChannels_);
    chunks_[clip.get()] = CachedChunk{clip, chunk, false};
    return chunk;
}

void SdlAudioDevice::TakeConverted() {
    for (SdlAudioConverter::Done& done : converter_->TakeDone()) {
        auto it = chunks_.find(done.key);
        const AudioClipPtr clip = done.clip.lock();
        if (it == chunks_.end() || !clip || it->second.clip.lock() != clip) continue;
        it->second.chunk = done.chunk;
        it->second.converting = false;
        for (auto& [id, voice] : voices_) {
            if (voice.waitingFor != done.key) continue;
            voice.waitingFor = nullptr;
            voice.chunk = done.chunk;
            if (voice.delayLeft <= 0 && !Finished(id, voice)) Start(id, voice);
        }
    }
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, bool loop, float volume,
                             float delaySeconds) {
    const VoiceId id = nextId_++;
    Voice voice;
    voice.chunk = ChunkFor(clip);
    if (!voice.chunk && clip && IsCached(clip) && chunks_[clip.get()].converting) {
        voice.waitingFor = clip.get();
    }
    voice.length = clip ? clip->length() : 0.f;
    voice.loop = loop && voice.length > 0;  // an empty clip cannot loop: it ends at once
    voice.volume = volume;
    voice.delayLeft = std::max(0.f, delaySeconds);
    auto& stored = voices_.emplace(id, std::move(voice)).first->second;
    if (stored.delayLeft <= 0) Start(id, stored);
    return id;
}

void SdlAudioDevice::Start(VoiceId id, Voice& voice) {
    if (!voice.chunk) return;
    const int channel = AcquireChannel(*voice.chunk, voice.loop, voice.volume);
    if (channel < 0) return;  // the voice still keeps time, silently
    voice.channel = channel;
    channelOwner_[static_cast<size_t>(channel)] = id;
    if (voice.paused) Mix_Pause(channel);
}

int SdlAudioDevice::FreeChannel() const {
    for (int channel = 0; channel < channelCount(); ++channel) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    return -1;
}

int SdlAudioDevice::AcquireChannel(const SdlAudioChunk& chunk, bool loop, float volume) {
    int channel = FreeChannel();
    if (channel < 0) {
        const int grown = std::max(8, channelCount() * 2);
        channelOwner_.resize(static_cast<size_t>(Mix_AllocateChannels(grown)), 0);
        channel = FreeChannel();
    }
    // The volume goes first, so the channel never starts at the previous voice's volume.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    if (channel < 0 || Mix_PlayChannel(channel, chunk.chunk(), loop ? -1 : 0) < 0) {
        Log::Warning(std::string("A sound could not be played: ") + Mix_GetError());
        return -1;
    }
    return channel;
}

bool SdlAudioDevice::OwnsChannel(VoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<size_t>(voice.channel)] == id;
}

bool SdlAudioDevice::Finished(VoiceId id, const Voice& voice) const {
    if (voice.loop || voice.delayLeft > 0) return false;
    if (voice.elapsed + kSlack >= voice.length) return true;
    // The mixer may have let go earlier (a dropped device, a channel taken back).
    if (voice.channel >= 0) return !OwnsChannel(id, voice) || Mix_Playing(voice.channel) == 0;
    return false;
}

void SdlAudioDevice::Release(VoiceId id, Voice& voice, bool halt) {
    if (OwnsChannel(id, voice)) {
        if (halt) Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<size_t>(voice.channel)] = 0;
    }
    voice.channel = -1;
}

void SdlAudioDevice::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(id, it->second, true);
    voices_.erase(it);
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (OwnsChannel(id, it->second)) Mix_Volume(it->second.channel, MixerVolume(volume));
}

void SdlAudioDevice::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    if (!OwnsChannel(id, it->second)) return;
    if (paused) {
        Mix_Pause(it->second.channel);
    } else {
        Mix_Resume(it->second.channel);
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !Finished(id, it->second);
}

int SdlAudioDevice::ChannelOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && OwnsChannel(id, it->second) ? it->second.channel : -1;
}

void SdlAudioDevice::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (converter_) {
        for (const AudioClipPtr& clip : toConvert_) converter_->Queue(clip);
        toConvert_.clear();
        TakeConverted();
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        const VoiceId id = it->first;
        Voice& voice = it->second;
        if (!voice.paused) {
            if (voice.delayLeft > 0) {
                voice.delayLeft -= realSeconds;
                if (voice.delayLeft <= kSlack) {
                    voice.elapsed = std::max(0.0, -voice.delayLeft);
                    voice.delayLeft = 0;
                    Start(id, voice);
                }
            } else {
                voice.elapsed += realSeconds;
            }
        }
        if (Finished(id, voice)) {
            Release(id, voice, false);  // the mixer plays out its last few milliseconds
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    DropDeadClips();
}

void SdlAudioDevice::DropDeadClips() {
    // Voices hold their own chunks, so a clip's chunk outlives the clip while it sounds.
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.clip.expired(); });
}

}  // namespace platform
