#pragma once
// A LoopScore played a block at a time as 16-bit stereo, sample for sample what mixing the whole
// loop at once gives (the dry notes, the echoed ones through their echo, the two added, levelled
// and rounded), while holding only the notes sounding and the echo's reach of dry samples.
#include <memory>
#include <vector>

#include "game/scene/sound/LoopScore.h"
#include "platform/engine/AudioClipReader.h"

class LoopStream : public platform::AudioClipReader {
  public:
    static constexpr int kChannels = 2;

    // The scale that levels the score: one pass over the whole loop, keeping nothing.
    static float Level(const std::shared_ptr<const LoopScore>& score);

    // From the loop's first frame, every sample times `scale`.
    LoopStream(std::shared_ptr<const LoopScore> score, float scale);
    ~LoopStream() override;

    void Read(int16_t* out, size_t frames) override;

  private:
    class Bus;
    static constexpr size_t kBlock = 512;

    // How many frames the next block holds: at most `wanted` and kBlock, not past the loop's end.
    size_t NextBlock(size_t wanted) const;
    // The next `count` such frames, before levelling, into mixLeft_ and mixRight_.
    void MixBlock(size_t count);
    // The echoed notes' next `count` frames, dry, into wetLeft_ and wetRight_ and the history.
    void WriteEchoed(size_t count);

    std::shared_ptr<const LoopScore> score_;
    float scale_;
    size_t at_ = 0;
    std::unique_ptr<Bus> dry_;
    std::unique_ptr<Bus> echoed_;
    // The echoed notes' dry sound, the echo's reach behind the frame being made.
    std::vector<float> historyLeft_, historyRight_;
    size_t reach_ = 0;
    size_t written_ = 0;  // frames of dry echoed sound ever written
    std::vector<float> mixLeft_, mixRight_, wetLeft_, wetRight_;
};
