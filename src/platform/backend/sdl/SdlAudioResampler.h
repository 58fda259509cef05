#pragma once
// Sound in another rate or channel count turned into the device's through an SDL audio stream, a
// block at a time: a reader for streamed clips, and a whole conversion for the others.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace platform {

class SdlAudioResampler : public AudioClipReader {
  public:
    // Null (logged) when SDL cannot convert between the two.
    static std::unique_ptr<SdlAudioResampler> Open(const AudioClip& clip,
                                                   std::unique_ptr<AudioClipReader> source,
                                                   int rate, int channels);
    // A clip's samples converted, with no buffer of the clip's size but the result's; null when
    // the clip is empty or cannot be converted.
    static AudioClipPtr ConvertClip(const AudioClip& clip, int rate, int channels);
    // The converted length of `frames` frames at `fromRate`.
    static size_t ConvertedFrames(size_t frames, int fromRate, int rate);

    ~SdlAudioResampler() override;
    SdlAudioResampler(const SdlAudioResampler&) = delete;
    SdlAudioResampler& operator=(const SdlAudioResampler&) = delete;

    void Read(int16_t* out, size_t frames) override;

  private:
    SdlAudioResampler(SDL_AudioStream* stream, std::unique_ptr<AudioClipReader> source,
                      int sourceChannels, int channels);

    SDL_AudioStream* stream_;
    std::unique_ptr<AudioClipReader> source_;
    size_t sourceChannels_;
    size_t channels_;
    std::vector<int16_t> block_;
};

}  // namespace platform
