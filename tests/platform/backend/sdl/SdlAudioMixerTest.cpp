// The mixer of the sound device's thread, driven block by block on the test's own thread: voices
// add up at their volumes and clip at full scale, a one-shot ends after its frames, a loop plays
// until stopped, a paused voice holds its place, and commands take effect at the next block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/SdlAudioMixer.h"

namespace {

using namespace platform;

// Stereo frames counting up from `from`, both channels alike.
class Ramp : public AudioClipReader {
  public:
    explicit Ramp(int16_t from = 0, int16_t step = 1) : at_(from), step_(step) {}
    void Read(int16_t* out, size_t frames) override {
        for (size_t i = 0; i < frames; ++i, at_ = int16_t(at_ + step_)) {
            out[2 * i] = out[2 * i + 1] = at_;
        }
    }

  private:
    int16_t at_;
    int16_t step_;
};

std::unique_ptr<AudioClipReader> Level(int16_t value) {
    return std::make_unique<Ramp>(value, 0);
}

std::vector<int16_t> Mix(SdlAudioMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, -1);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SdlAudioMixer, VoicesAddUpAtTheirVolumesAndClipAtFullScale) {
    SdlAudioMixer mixer(2);
    mixer.Play(1, Level(1000), 0, 0.5f, false);
    mixer.Play(2, Level(2000), 0, 0.25f, false);
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, 1000));
    mixer.SetVolume(2, 1.f);
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, 2500));
    for (VoiceId voice = 3; voice < 23; ++voice) mixer.Play(voice, Level(30000), 0, 1.f, false);
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, 32767));
    mixer.Play(30, Level(-32768), 0, 1.f, false);
    for (VoiceId voice = 2; voice < 23; ++voice) mixer.Stop(voice);
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, -32768 + 500));
}

TEST(SdlAudioMixer, AOneShotEndsAfterItsFramesAndALoopPlaysUntilStopped) {
    SdlAudioMixer mixer(2);
    mixer.Play(1, std::make_unique<Ramp>(1), 3, 1.f, false);
    mixer.Play(2, Level(100), 0, 1.f, false);
    const std::vector<int16_t> first = Mix(mixer, 5);
    EXPECT_EQ(first, (std::vector<int16_t>{101, 101, 102, 102, 103, 103, 100, 100, 100, 100}));
    EXPECT_EQ(mixer.voiceCount(), 1u);
    for (int block = 0; block < 100; ++block) Mix(mixer, 64);
    EXPECT_EQ(Mix(mixer, 1), std::vector<int16_t>(2, 100));
    mixer.Stop(2);
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SdlAudioMixer, APausedVoiceHoldsItsPlace) {
    SdlAudioMixer mixer(2);
    mixer.Play(1, std::make_unique<Ramp>(1), 0, 1.f, true);
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0)) << "started paused";
    mixer.SetPaused(1, false);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{1, 1, 2, 2}));
    mixer.SetPaused(1, true);
    EXPECT_EQ(Mix(mixer, 3), std::vector<int16_t>(6, 0));
    mixer.SetPaused(1, false);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{3, 3}));
}

TEST(SdlAudioMixer, CommandsForVoicesItDoesNotHaveChangeNothing) {
    SdlAudioMixer mixer(2);
    mixer.Stop(7);
    mixer.SetVolume(7, 0.5f);
    mixer.SetPaused(7, true);
    mixer.Play(8, nullptr, 0, 1.f, false);
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
