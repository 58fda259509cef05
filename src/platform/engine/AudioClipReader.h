#pragma once
// A clip's sound read in order, a block at a time: interleaved 16-bit frames from the first on,
// and after the last one the first again. How a long clip plays without being held whole.
#include <cstddef>
#include <cstdint>

namespace platform {

class AudioClipReader {
  public:
    virtual ~AudioClipReader() = default;
    // Writes the next `frames` frames (frames × channels samples) to `out`.
    virtual void Read(int16_t* out, size_t frames) = 0;
};

}  // namespace platform
