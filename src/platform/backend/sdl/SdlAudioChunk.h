#pragma once
// One clip's sound converted to the mixer's format, as a chunk the mixer can play.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/AudioClip.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioChunk {
  public:
    // Converts from the clip's rate and channels a block at a time, with no buffer of the clip's
    // size but the result; a clip made on demand is made first. Null when the clip is empty or
    // cannot be converted.
    static std::shared_ptr<SdlAudioChunk> Convert(const AudioClip& clip, int rate,
                                                  unsigned short format, int channels);
    ~SdlAudioChunk();
    SdlAudioChunk(const SdlAudioChunk&) = delete;
    SdlAudioChunk& operator=(const SdlAudioChunk&) = delete;

    Mix_Chunk* chunk() const { return chunk_; }
    size_t bytes() const { return pcm_.size(); }

  private:
    SdlAudioChunk() = default;
    std::vector<uint8_t> pcm_;  // the chunk points into this
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace platform
