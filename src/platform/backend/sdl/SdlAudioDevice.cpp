/*
 * Plays clips as voices whose time is counted here, from the seconds given to Advance, while the
 * mixer makes the sound in SDL's audio callback. A voice gets its reader at once or later from the
 * converter thread, and Start hands it to the mixer once the reader is there and the delay is
 * over. Conversions are kept in converted_ and readers opened ahead in spares_, both by clip
 * address. With no device open, voices still run their time and end, silently.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/SdlAudioConverter.h"
#include "platform/backend/sdl/SdlAudioMixer.h"
#include "platform/backend/sdl/SdlAudioResampler.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

constexpr int kChannels = 2;
// A hair of slack: n frames of d seconds play a clip of n·d seconds to its end.
constexpr double kSlack = 1e-6;

// SDL calls this on its own thread. A stereo 16-bit frame takes 4 bytes, so 4096 bytes ask for
// 1024 frames.
void MixInto(void* mixer, Uint8* stream, int bytes) {
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * kChannels);
    static_cast<SdlAudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int sampleRate, int bufferFrames) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        auto mixer = std::make_unique<SdlAudioMixer>(kChannels);
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = static_cast<Uint16>(bufferFrames);
        want.callback = &MixInto;
        want.userdata = mixer.get();
        SDL_AudioSpec have{};
        // No changes allowed: SDL turns our format into the hardware's itself.
        deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        // SDL already holds the mixer's raw pointer; moving the owner leaves the mixer where it
        // is, so the pointer stays good.
        if (deviceId_ != 0) mixer_ = std::move(mixer);
    }
    // Either the subsystem or the device failed. Another call tries again, but the warning is
    // logged once.
    if (deviceId_ == 0) {
        if (!warned_) {
            Log::Warning(std::string("No sound device, running silent: ") + SDL_GetError());
            warned_ = true;
        }
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceRate_ = sampleRate;
    deviceChannels_ = kChannels;
    converter_ = std::make_unique<SdlAudioConverter>(deviceRate_, deviceChannels_);
    // SDL opens a device paused, so the callback starts running only now, with everything it needs
    // in place.
    SDL_PauseAudioDevice(deviceId_, 0);
    open_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (!open_) return;
    // The device has to go before the mixer, which its callback uses.
    SDL_CloseAudioDevice(deviceId_);  // the mixing thread has stopped when this returns
    deviceId_ = 0;
    converter_.reset();
    toQueue_.clear();
    voices_.clear();  // their ids now read as stopped
    converted_.clear();
    spares_.clear();
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

template <class Entry>
Entry* SdlAudioDevice::Live(std::unordered_map<const AudioClip*, Entry>& entries,
                            const AudioClipPtr& clip) {
    auto it = entries.find(clip.get());
    // A dead clip's address can come back for a new clip: the weak pointer tells them apart.
    return it != entries.end() && it->second.clip.lock() == clip ? &it->second : nullptr;
}

bool SdlAudioDevice::InDeviceFormat(const AudioClip& clip) const {
    return clip.sampleRate() == deviceRate_ && clip.channels() == deviceChannels_;
}

void SdlAudioDevice::Prepare(const AudioClipPtr& clip) {
    // A clip in the device's format needs nothing, and asking its length would make a clip that
    // is made when first needed.
    if (!open_ || !clip || (!clip->streamed() && InDeviceFormat(*clip))) return;
    if (clip->frames() == 0) return;
    if (clip->streamed()) {
        if (Live(spares_, clip)) return;
        // The entry is stored before any work begins, so a second Prepare finds it and queues
        // nothing more. The same holds for conversions below.
        spares_[clip.get()] = Spare{clip};
    } else {
        if (Live(converted_, clip)) return;
        converted_[clip.get()] = Converted{clip};
    }
    // Handed over at the next frame's start, so the frame that asked is not slowed by the work.
    toQueue_.emplace_back(clip, 0);
}

void SdlAudioDevice::GiveConverted(Voice& voice, const AudioClipPtr& converted) {
    if (!converted) return;  // it could not be converted: silent
    voice.reader = AudioClip::OpenReader(converted);
    voice.frames = converted->frames();
}

// Gets the voice its samples the shortest way. An unstreamed clip is read directly, from a
// finished conversion, from one still under way, or from one made on the spot. A streamed clip
// takes the spare reader, claims the one being opened, or queues a job of its own.
void SdlAudioDevice::GiveReader(VoiceId id, Voice& voice, const AudioClipPtr& clip) {
    if (!clip->streamed()) {
        if (InDeviceFormat(*clip)) {
            voice.reader = AudioClip::OpenReader(clip);
            voice.frames = clip->frames();
            return;
        }
        Converted* entry = Live(converted_, clip);
        if (!entry) {
            // Not prepared: a short clip, converted at once.
            entry = &(converted_[clip.get()] = Converted{
                          clip, SdlAudioResampler::ConvertClip(*clip, deviceRate_, deviceChannels_),
                          true});
        }
        if (entry->ready) {
            GiveConverted(voice, entry->converted);
        } else {
            // TakeConverted serves each voice waiting for this clip when the conversion arrives.
            voice.waitingFor = clip.get();
        }
        return;
    }
    voice.waitingFor = clip.get();
    // A reader serves one voice, so a spare that another voice has claimed is passed over and this
    // voice gets its own job.
    if (Spare* spare = Live(spares_, clip); spare && spare->claimedBy == 0) {
        if (!spare->reader) {
            spare->claimedBy = id;  // it is being opened: this voice takes it
            return;
        }
        Arrived(id, voice, std::move(spare->reader), spare->frames);
        spares_.erase(clip.get());
        return;
    }
    toQueue_.emplace_back(clip, id);
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, bool loop, float volume,
                             float delaySeconds) {
    // Closing does not reset the counter, so an id from before cannot match a voice played after
    // reopening.
    const VoiceId id = nextId_++;
    auto& voice = voices_.emplace(id, Voice{}).first->second;
    voice.length = clip ? clip->length() : 0.f;
    voice.loop = loop && voice.length > 0;  // an empty clip cannot loop: it ends at once
    voice.volume = volume;
    voice.delayLeft = std::max(0.f, delaySeconds);
    if (open_ && clip && clip->frames() > 0) GiveReader(id, voice, clip);
    // GiveReader may have started the voice already, or its reader may still be on the way; Start
    // does nothing in either case.
    if (voice.delayLeft <= 0) Start(id, voice);
    return id;
}

void SdlAudioDevice::Arrived(VoiceId id, Voice& voice, std::unique_ptr<AudioClipReader> reader,
                             size_t frames) {
    voice.waitingFor = nullptr;
    voice.reader = std::move(reader);
    voice.frames = frames;
    // The voice's time went on while it waited; if it has run out by now, the late reader is not
    // played.
    if (voice.delayLeft <= 0 && !Finished(voice)) Start(id, voice);
}

void SdlAudioDevice::Start(VoiceId id, Voice& voice) {
    if (!voice.reader || voice.sounding) return;
    // The reader moves to the mixer. A looping voice gives 0 as its frame count, a one-shot the
    // length of its clip.
    mixer_->Play(id, std::move(voice.reader), voice.loop ? 0 : voice.frames, voice.volume,
                 voice.paused);
    // From here on, changes of volume and pause, and a stop, have to be passed to the mixer as
    // well.
    voice.sounding = true;
}

// Hands out what the converter thread has finished. A converted clip goes to each voice waiting
// for it; a reader goes to the voice it was opened for or that claimed it, or else stays as a
// spare.
void SdlAudioDevice::TakeConverted() {
    for (SdlAudioConverter::Done& done : converter_->TakeDone()) {
        const AudioClipPtr clip = done.clip.lock();
        if (!clip) continue;
        if (!clip->streamed()) {
            Converted* entry = Live(converted_, clip);
            if (!entry) continue;
            entry->converted = done.converted;
            // A failed conversion is marked ready too, with a null clip, so later plays of it stay
            // silent instead of converting again.
            entry->ready = true;
            for (auto& [id, voice] : voices_) {
                if (voice.waitingFor != done.key) continue;
                voice.waitingFor = nullptr;
                GiveConverted(voice, done.converted);
                if (voice.delayLeft <= 0 && !Finished(voice)) Start(id, voice);
            }
            continue;
        }
        VoiceId id = done.voice;
        if (id == 0) {  // opened ahead
            Spare* spare = Live(spares_, clip);
            if (!spare) continue;
            id = spare->claimedBy;
            // Nobody claimed it, or the voice that did is gone: the reader is kept for the next
            // Play of this clip.
            if (id == 0 || !voices_.contains(id)) {
                spare->reader = std::move(done.reader);
                spare->frames = done.frames;
                spare->claimedBy = 0;
                continue;
            }
            // The claim is met, and removing the entry lets a later Prepare open a fresh reader.
            spares_.erase(clip.get());
        }
        auto voice = voices_.find(id);
        if (voice == voices_.end()) continue;  // stopped meanwhile
        Arrived(id, voice->second, std::move(done.reader), done.frames);
    }
}

void SdlAudioDevice::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.sounding) mixer_->Stop(id);
    voices_.erase(it);
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Kept even while the voice is not sounding, because Start passes it on to the mixer.
    it->second.volume = volume;
    if (it->second.sounding) mixer_->SetVolume(id, volume);
}

void SdlAudioDevice::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    if (it->second.sounding) mixer_->SetPaused(id, paused);
}

bool SdlAudioDevice::Finished(const Voice& voice) const {
    if (voice.loop || voice.delayLeft > 0) return false;
    // Sixty frames of 1/60 s may add up to a hair under 1 s; the slack still ends a one-second
    // clip on the sixtieth.
    return voice.elapsed + kSlack >= voice.length;
}

// Goes by the voice's time alone, so it also holds during the delay, while paused, and with no
// device open.
bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !Finished(it->second);
}

bool SdlAudioDevice::IsSounding(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.sounding;
}

void SdlAudioDevice::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (converter_) {
        // Queued before results are taken, so work asked for since the last call starts now, off
        // this thread.
        for (const auto& [clip, voice] : toQueue_) converter_->Queue(clip, voice);
        toQueue_.clear();
        TakeConverted();
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        const VoiceId id = it->first;
        Voice& voice = it->second;
        if (!voice.paused) {
            if (voice.delayLeft > 0) {
                voice.delayLeft -= realSeconds;
                if (voice.delayLeft <= kSlack) {
                    // What the frame ran past the delay counts as played: with 0.010 s left, a
                    // frame of 0.016 s starts the voice at 0.006 s.
                    voice.elapsed = std::max(0.0, -voice.delayLeft);
                    voice.delayLeft = 0;
                    // If the reader has not come yet, this does nothing and Arrived or
                    // TakeConverted starts the voice later.
                    Start(id, voice);
                }
            } else {
                voice.elapsed += realSeconds;
            }
        }
        // A one-shot's sound leaves the mixer by itself once played.
        if (Finished(voice)) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    DropDeadClips();
}

void SdlAudioDevice::DropDeadClips() {
    // Readers hold their own clips, so a clip's sound outlives the clip while it plays.
    std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
    std::erase_if(spares_, [](const auto& entry) { return entry.second.clip.expired(); });
}

}  // namespace platform
