// Streamed clips: their length is there at once, a reader makes their sound from the first frame
// on (and round again after the last), and their whole samples are read once when first asked
// for, whichever thread asks, and read again the same once given back. A plain clip's reader reads
// its own samples the same way, and so does a clip made when first needed, which is made once,
// by whichever first asks for its length or its samples.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"

using namespace platform;

namespace {

// Frame f of a stereo ramp holds f in both channels, whichever frame a read starts at.
class RampReader : public AudioClipReader {
  public:
    RampReader(size_t frames, std::atomic<int>* opened) : frames_(frames) { ++*opened; }
    void Read(int16_t* out, size_t frames) override {
        for (size_t i = 0; i < frames; ++i, at_ = (at_ + 1) % frames_) {
            out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(at_);
        }
    }

  private:
    size_t frames_;
    size_t at_ = 0;
};

AudioClipPtr Ramp(std::atomic<int>* opened, size_t frames) {
    return std::make_shared<AudioClip>("music", 1000, 2, frames, [opened, frames] {
        return std::make_unique<RampReader>(frames, opened);
    });
}

TEST(AudioClipStreamed, HasItsLengthAtOnceAndIsReadWholeOnceWhoeverAsks) {
    std::atomic<int> opened{0};
    const AudioClipPtr clip = Ramp(&opened, 500);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->frames(), 500u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(opened, 0);
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i) askers.emplace_back([&clip] { clip->samples(); });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(clip->samples().size(), 1000u);
    EXPECT_EQ(clip->samples()[999], 499);
}

TEST(AudioClipStreamed, GivenBackSamplesAreReadAgainTheSame) {
    std::atomic<int> opened{0};
    const AudioClipPtr clip = Ramp(&opened, 500);
    const std::vector<int16_t> first = clip->samples();
    clip->ReleaseSamples();
    EXPECT_EQ(clip->samples(), first);
    EXPECT_EQ(opened, 2);
    // A clip given its samples keeps them.
    const AudioClip given("tone", 1000, 1, std::vector<int16_t>(10, 3));
    given.ReleaseSamples();
    EXPECT_EQ(given.samples().size(), 10u);
}

std::vector<int16_t> StereoRamp(size_t frames) {
    std::vector<int16_t> ramp(2 * frames);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i / 2);
    return ramp;
}

AudioClipPtr MadeRamp(std::atomic<int>* made, size_t frames) {
    return std::make_shared<AudioClip>("effect", 1000, 2, [made, frames] {
        ++*made;
        return StereoRamp(frames);
    });
}

TEST(AudioClipMade, IsMadeOnceByTheFirstAskForItsLengthOrItsSamples) {
    std::atomic<int> made{0};
    const AudioClipPtr byLength = MadeRamp(&made, 500);
    EXPECT_FALSE(byLength->streamed());
    EXPECT_EQ(byLength->sampleRate(), 1000);
    EXPECT_EQ(made, 0);
    EXPECT_FLOAT_EQ(byLength->length(), 0.5f);
    EXPECT_EQ(made, 1);

    const AudioClipPtr bySamples = MadeRamp(&made, 500);
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i) {
        askers.emplace_back([&bySamples, i] {
            if (i % 2)
                bySamples->samples();
            else
                bySamples->frames();
        });
    }
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(bySamples->frames(), 500u);
    EXPECT_EQ(bySamples->samples(), StereoRamp(500));
    bySamples->ReleaseSamples();  // kept: it is not made again
    EXPECT_EQ(bySamples->samples().size(), 1000u);
    EXPECT_EQ(made, 2);
}

TEST(AudioClipReaders, EachStartsAtTheFirstFrameAndGoesRoundAfterTheLast) {
    std::atomic<int> opened{0};
    std::atomic<int> made{0};
    const std::vector<AudioClipPtr> clips{
        Ramp(&opened, 5), std::make_shared<AudioClip>("tone", 1000, 2, StereoRamp(5)),
        MadeRamp(&made, 5)};
    for (const AudioClipPtr& clip : clips) {
        SCOPED_TRACE(clip->name());
        auto reader = AudioClip::OpenReader(clip);
        ASSERT_NE(reader, nullptr);
        std::vector<int16_t> read(2 * 7);
        reader->Read(read.data(), 3);
        reader->Read(read.data() + 6, 4);
        const std::vector<int16_t> expected{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 1, 1};
        EXPECT_EQ(read, expected);
        auto again = AudioClip::OpenReader(clip);
        int16_t first[2] = {-1, -1};
        again->Read(first, 1);
        EXPECT_EQ(first[0], 0);
    }
}

TEST(AudioClipReaders, APlainClipsReaderKeepsItsClip) {
    auto clip = std::make_shared<AudioClip>("tone", 1000, 1, std::vector<int16_t>{7, 8});
    auto reader = AudioClip::OpenReader(clip);
    const std::weak_ptr<AudioClip> watch = clip;
    clip.reset();
    EXPECT_FALSE(watch.expired());
    int16_t out[3] = {};
    reader->Read(out, 3);
    EXPECT_EQ(out[2], 7);
    reader.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
