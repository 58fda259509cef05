/*
 * Both ways of converting push 16-bit samples into an SDL audio stream and take them out in the
 * device's rate and channel count. A streamed clip pulls from its source only as much as each Read
 * needs, and the stream keeps the surplus for the next one. A whole clip is fed block by block,
 * then flushed, and the result becomes a new clip.
 */
#include "platform/backend/sdl/SdlAudioResampler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/Log.h"

namespace platform {
namespace {

// Frames fed to SDL at a time: its working buffers stay this small, whatever the clip.
constexpr size_t kBlockFrames = 4096;

SDL_AudioStream* NewStream(const AudioClip& clip, int rate, int channels) {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                           AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (!stream) {
        Log::Warning("Sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
    }
    return stream;
}

}  // namespace

// Rounds to the nearest frame: 100 frames at 48000 are 91.875 at 44100, so 92. A source rate of
// zero or less gives 0 instead of a division by zero.
size_t SdlAudioResampler::ConvertedFrames(size_t frames, int fromRate, int rate) {
    if (fromRate <= 0) return 0;
    return static_cast<size_t>(std::llround(double(frames) * double(rate) / double(fromRate)));
}

std::unique_ptr<SdlAudioResampler> SdlAudioResampler::Open(const AudioClip& clip,
                                                           std::unique_ptr<AudioClipReader> source,
                                                           int rate, int channels) {
    if (!source || clip.sampleRate() <= 0 || clip.channels() <= 0) return nullptr;
    SDL_AudioStream* stream = NewStream(clip, rate, channels);
    if (!stream) return nullptr;
    // The resampler owns the stream from here and frees it in its destructor.
    return std::unique_ptr<SdlAudioResampler>(
        new SdlAudioResampler(stream, std::move(source), clip.channels(), channels));
}

// block_ is sized from sourceChannels_, which works because the header declares sourceChannels_
// before it; members are initialised in that order.
SdlAudioResampler::SdlAudioResampler(SDL_AudioStream* stream,
                                     std::unique_ptr<AudioClipReader> source, int sourceChannels,
                                     int channels)
    : stream_(stream),
      source_(std::move(source)),
      sourceChannels_(static_cast<size_t>(sourceChannels)),
      channels_(static_cast<size_t>(channels)),
      block_(kBlockFrames * sourceChannels_) {}

SdlAudioResampler::~SdlAudioResampler() {
    SDL_FreeAudioStream(stream_);
}

void SdlAudioResampler::Read(int16_t* out, size_t frames) {
    // SDL counts the stream in bytes, not frames: 1024 stereo frames are 1024 * 2 * 2 = 4096.
    const int wanted = static_cast<int>(frames * channels_ * sizeof(int16_t));
    // The source never ends (it goes round), so there is always more to feed.
    while (SDL_AudioStreamAvailable(stream_) < wanted) {
        source_->Read(block_.data(), kBlockFrames);
        if (SDL_AudioStreamPut(stream_, block_.data(),
                               static_cast<int>(block_.size() * sizeof(int16_t))) != 0) {
            // A stream that refuses data would never reach the wanted amount, so the loop ends
            // here and silence fills what is missing.
            break;
        }
    }
    // SDL returns -1 on failure; taken as 0, it makes the whole block silent instead of giving the
    // fill a start before the buffer.
    const int got = std::max(0, SDL_AudioStreamGet(stream_, out, wanted));
    std::fill(out + static_cast<size_t>(got) / sizeof(int16_t), out + frames * channels_,
              int16_t(0));
}

AudioClipPtr SdlAudioResampler::ConvertClip(const AudioClip& clip, int rate, int channels) {
    if (clip.frames() == 0 || clip.sampleRate() <= 0 || clip.channels() <= 0) return nullptr;
    const std::vector<int16_t>& samples = clip.samples();
    if (samples.empty()) return nullptr;
    SDL_AudioStream* stream = NewStream(clip, rate, channels);
    if (!stream) return nullptr;
    std::vector<int16_t> out;
    // The converted length, give or take the resampler's edges, so the output rarely grows.
    out.reserve((ConvertedFrames(clip.frames(), clip.sampleRate(), rate) + 64) *
                static_cast<size_t>(channels));
    // Appends what the stream has ready: grows the output by the amount available, then cuts it
    // back to what was really received, so a failed read leaves no blank samples behind.
    const auto drain = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) return;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(available) / sizeof(int16_t));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
        out.resize(at + static_cast<size_t>(std::max(got, 0)) / sizeof(int16_t));
    };
    // Counted in samples, a whole number of frames: 4096 * 2 = 8192 for stereo, so a block never
    // splits a frame.
    const size_t step = kBlockFrames * static_cast<size_t>(clip.channels());
    for (size_t i = 0; i < samples.size(); i += step) {
        const size_t count = std::min(step, samples.size() - i);
        SDL_AudioStreamPut(stream, samples.data() + i, static_cast<int>(count * sizeof(int16_t)));
        // Emptying the stream after each block keeps the sound from piling up inside it as well as
        // in the output.
        drain();
    }
    // The resampler holds back some input while it waits for more; without the flush the end of
    // the clip would be lost.
    SDL_AudioStreamFlush(stream);
    drain();
    SDL_FreeAudioStream(stream);
    if (out.empty()) return nullptr;
    return std::make_shared<AudioClip>(clip.name(), rate, channels, std::move(out));
}

}  // namespace platform
