#include "platform/backend/sdl/SdlAudioChunk.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/services/Log.h"

namespace platform {

std::shared_ptr<SdlAudioChunk> SdlAudioChunk::Convert(const AudioClip& clip, int rate,
                                                      unsigned short format, int channels) {
    if (clip.samples().empty() || clip.sampleRate() <= 0 || clip.channels() <= 0) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                           format, static_cast<Uint8>(channels), rate);
    if (!stream) {
        Log::Warning("Sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const auto inBytes = static_cast<int>(clip.samples().size() * sizeof(int16_t));
    SDL_AudioStreamPut(stream, clip.samples().data(), inBytes);
    SDL_AudioStreamFlush(stream);
    std::shared_ptr<SdlAudioChunk> out(new SdlAudioChunk());
    out->pcm_.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    const int got =
        SDL_AudioStreamGet(stream, out->pcm_.data(), static_cast<int>(out->pcm_.size()));
    SDL_FreeAudioStream(stream);
    out->pcm_.resize(got > 0 ? static_cast<size_t>(got) : 0);
    if (out->pcm_.empty()) return nullptr;
    out->chunk_ = Mix_QuickLoad_RAW(out->pcm_.data(), static_cast<Uint32>(out->pcm_.size()));
    if (!out->chunk_) return nullptr;
    return out;
}

SdlAudioChunk::~SdlAudioChunk() {
    // Freeing halts any channel still playing the chunk, so nothing reads the freed samples.
    if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace platform
