/*
 * Converts a whole clip to a given rate, sample format and channel count through an SDL audio
 * stream, and wraps the bytes as a mixer chunk. Blocks go in, and what is ready comes out into one
 * growing buffer. The chunk is made last, because it points into that buffer and growth could move
 * it.
 */
#include "platform/backend/sdl/SdlAudioChunk.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/services/Log.h"

namespace platform {
namespace {
// Frames fed to the converter at a time: its working buffers stay this small, whatever the clip.
constexpr size_t kBlockFrames = 16384;

// For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
int BytesPerFrame(unsigned short format, int channels) {
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}
}  // namespace

std::shared_ptr<SdlAudioChunk> SdlAudioChunk::Convert(const AudioClip& clip, int rate,
                                                      unsigned short format, int channels) {
    if (clip.frames() == 0 || clip.sampleRate() <= 0 || clip.channels() <= 0) return nullptr;
    const std::vector<int16_t>& samples = clip.samples();
    if (samples.empty()) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                           format, static_cast<Uint8>(channels), rate);
    if (!stream) {
        Log::Warning("Sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<SdlAudioChunk> out(new SdlAudioChunk());
    // The converted length, give or take the resampler's edges, so the output rarely grows.
    const double ratio = double(rate) / double(clip.sampleRate());
    out->pcm_.reserve(static_cast<size_t>(double(clip.frames()) * ratio + 64) *
                      static_cast<size_t>(BytesPerFrame(format, channels)));
    const auto drain = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) return;
        const size_t at = out->pcm_.size();
        out->pcm_.resize(at + static_cast<size_t>(available));
        const int got = SDL_AudioStreamGet(stream, out->pcm_.data() + at, available);
        // SDL gives -1 on failure and may give less than asked, so the buffer shrinks back to what
        // was really written.
        out->pcm_.resize(at + static_cast<size_t>(std::max(got, 0)));
    };
    // Counted in samples, not frames: 32768 for a stereo clip. A whole number of frames per block
    // keeps the channels together.
    const size_t step = kBlockFrames * static_cast<size_t>(clip.channels());
    for (size_t i = 0; i < samples.size(); i += step) {
        const size_t count = std::min(step, samples.size() - i);
        SDL_AudioStreamPut(stream, samples.data() + i, static_cast<int>(count * sizeof(int16_t)));
        drain();
    }
    // The resampler holds some input back until more comes; without the flush the clip's end would
    // be missing.
    SDL_AudioStreamFlush(stream);
    drain();
    SDL_FreeAudioStream(stream);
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
