// The SDL sound device on SDL's dummy driver: voices keep their clip's time as the frames report
// it, loops last until stopped, a delayed voice reaches the mixer when its delay ends, clips of
// other formats are converted once, streamed clips sound once their reader is open, and no device
// means one warning and the same timing in silence.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/services/Log.h"

namespace {

using namespace platform;

// Plays synthetic clips on the device and moves its clock by hand with Advance. IsPlaying follows
// that clock, while IsSounding tells whether the voice has reached the mixer, and the tests check
// where the two part. Clip makes whole sample buffers, whereas Streamed makes clips whose readers
// are opened away from the frame, so tests of those poll with WaitForSound. The device is opened
// before anything is played; the last test lets that fail and expects the timing to hold without
// sound.
AudioClipPtr Clip(float seconds, int rate = 44100, int channels = 2) {
    const auto frames = static_cast<size_t>(seconds * float(rate));
    std::vector<int16_t> samples(frames * size_t(channels));
    // A repeating ramp from -8192 to 63 * 256 - 8192 = 7936, so the clip is not silent and stays
    // clear of full scale.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 64) * 256 - 8192);
    return std::make_shared<AudioClip>("tone", rate, channels, std::move(samples));
}

class Constant : public AudioClipReader {
  public:
    explicit Constant(int channels) : channels_(size_t(channels)) {}
    void Read(int16_t* out, size_t frames) override {
        // Samples are interleaved, so a frame takes one value per channel. The reader never runs
        // out, leaving the clip's stated length to end a voice.
        std::fill(out, out + frames * channels_, int16_t(1000));
    }

  private:
    size_t channels_;
};

// A streamed clip that counts its readers.
AudioClipPtr Streamed(std::atomic<int>* opened, int rate, float seconds) {
    // The factory keeps only a pointer to the counter, which must outlive any call to it. The
    // counter is atomic because readers are opened off the test's thread.
    return std::make_shared<AudioClip>("music", rate, 2, size_t(float(rate) * seconds), [opened] {
        ++*opened;
        return std::make_unique<Constant>(2);
    });
}

class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(device.Open());
    }
    SdlAudioDevice device;
};

// Long clips keep the dummy driver's real-time playback from ending a voice under the test.
TEST_F(SdlAudioDeviceTest, VoicePlaysForItsClipsLength) {
    const VoiceId voice = device.Play(Clip(3.f), false, 1.f, 0.f);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsSounding(voice));
    device.Advance(2.9);
    EXPECT_TRUE(device.IsPlaying(voice));
    // 2.9 + 0.2 = 3.1 seconds, just past the clip's 3.
    device.Advance(0.2);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsSounding(voice));
}

TEST_F(SdlAudioDeviceTest, LoopPlaysUntilStopped) {
    const VoiceId voice = device.Play(Clip(0.5f), true, 1.f, 0.f);
    // Ten seconds is twenty times the clip's length, so a voice that ended with its clip would be
    // gone.
    for (int i = 0; i < 100; ++i) device.Advance(0.1);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsSounding(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsSounding(voice));
}

TEST_F(SdlAudioDeviceTest, DelayedVoiceReachesTheMixerOnlyWhenItStarts) {
    const VoiceId voice = device.Play(Clip(2.f), false, 1.f, 0.5f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsSounding(voice));
    device.Advance(0.4);
    EXPECT_FALSE(device.IsSounding(voice));
    // 0.4 + 0.2 passes the 0.5 second delay by 0.1, and that remainder counts towards the clip.
    device.Advance(0.2);
    EXPECT_TRUE(device.IsSounding(voice));
    device.Advance(1.85);  // 0.1 s of the delay's last step already counted as sound
    EXPECT_TRUE(device.IsPlaying(voice));
    // Heard time goes from 0.1 + 1.85 = 1.95 to 2.05 seconds, across the clip's 2.
    device.Advance(0.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, PausedVoiceKeepsItsPlace) {
    const VoiceId voice = device.Play(Clip(2.f), false, 1.f, 0.f);
    device.SetPaused(voice, true);
    // Five times the clip's length passes while paused, yet the voice stays in the mixer and loses
    // no time.
    device.Advance(10);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsSounding(voice));
    device.SetPaused(voice, false);
    device.Advance(2.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, ClipsOfOtherFormatsAreConvertedOnceEach) {
    const AudioClipPtr mono = Clip(2.f, 22050, 1);
    const AudioClipPtr faster = Clip(2.f, 48000, 2);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 3; ++i) {
        voices.push_back(device.Play(mono, false, 1.f, 0.f));
        voices.push_back(device.Play(faster, false, 1.f, 0.f));
    }
    // No Advance has run yet, so a whole clip that needs conversion must reach the mixer within
    // Play.
    for (VoiceId voice : voices) EXPECT_TRUE(device.IsSounding(voice));
    // Six voices share two conversions, one for each clip.
    EXPECT_EQ(device.cachedClipCount(), 2u) << "one conversion per clip";
    device.Play(Clip(1.f), false, 1.f, 0.f);
    EXPECT_EQ(device.cachedClipCount(), 2u) << "a clip in the device's format is read as it is";
}

TEST_F(SdlAudioDeviceTest, SoundOutlivesItsClipWhileItPlays) {
    AudioClipPtr clip = Clip(2.f, 48000);
    const VoiceId voice = device.Play(clip, true, 1.f, 0.f);
    // Drops the test's own reference. The cache entry must then go, while the looping voice keeps
    // sounding from samples it holds on to.
    clip.reset();
    device.Advance(0.1);
    EXPECT_EQ(device.cachedClipCount(), 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsSounding(voice));
}

// Lets frames pass (without time passing) until the voice is in the mixer, for at most 10 s.
bool WaitForSound(SdlAudioDevice& device, VoiceId voice) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a reader that never opens into a failed check rather than a hang.
    while (!device.IsSounding(voice) && std::chrono::steady_clock::now() < deadline) {
        // A step of zero lets the device take in finished work without using up any of the voice's
        // time.
        device.Advance(0);
        std::this_thread::yield();
    }
    return device.IsSounding(voice);
}

TEST_F(SdlAudioDeviceTest, StreamedClipsSoundOnceTheirReadersAreOpenEachVoiceItsOwn) {
    // 44100 is the rate the device reads as it is; 48000 has to be converted while streaming.
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        std::atomic<int> opened{0};
        const AudioClipPtr clip = Streamed(&opened, rate, 3.f);
        const VoiceId first = device.Play(clip, true, 1.f, 0.f);
        EXPECT_TRUE(device.IsPlaying(first)) << "it keeps time while it waits";
        EXPECT_FALSE(device.IsSounding(first)) << "its reader is opened off the frame";
        ASSERT_TRUE(WaitForSound(device, first));
        const VoiceId second = device.Play(clip, false, 1.f, 0.f);
        ASSERT_TRUE(WaitForSound(device, second));
        // Voices of one streamed clip cannot share a reader, as each has its own position.
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(device.cachedClipCount(), 0u) << "nothing of a streamed clip is kept";
        device.Stop(first);
        device.Stop(second);
    }
}

TEST_F(SdlAudioDeviceTest, APreparedClipPlaysAtOnce) {
    const AudioClipPtr clip = Clip(1.f, 48000);
    std::atomic<int> opened{0};
    const AudioClipPtr music = Streamed(&opened, 44100, 3.f);
    device.Prepare(clip);
    device.Prepare(music);
    // A silent voice shows when the preparation is done. Only then does the next Play test that a
    // prepared clip sounds without waiting.
    const VoiceId probe = device.Play(clip, true, 0.f, 0.f);
    ASSERT_TRUE(WaitForSound(device, probe));
    device.Stop(probe);
    const VoiceId voice = device.Play(clip, false, 1.f, 0.f);
    EXPECT_TRUE(device.IsSounding(voice));
    EXPECT_EQ(device.cachedClipCount(), 1u);
    // The streamed clip's reader was opened ahead, for its first voice.
    const VoiceId song = device.Play(music, true, 1.f, 0.f);
    ASSERT_TRUE(WaitForSound(device, song));
    // A count of 2 would mean that Play ignored the reader opened by Prepare.
    EXPECT_EQ(opened, 1);
}

TEST(SdlAudioDeviceSilent, WithoutADeviceItWarnsOnceAndKeepsTime) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the later setenv may invalidate the text that getenv returned; afterwards the
    // pointer is only tested for null.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    {
        // The inner block destroys the device while the sink is still attached, so a warning on
        // closing would be counted too.
        SdlAudioDevice device;
        EXPECT_FALSE(device.Open());
        // The second attempt fails as well but must not warn again.
        EXPECT_FALSE(device.Open());
        const VoiceId voice = device.Play(Clip(1.f), false, 1.f, 0.f);
        const VoiceId loop = device.Play(Clip(1.f), true, 1.f, 0.f);
        EXPECT_TRUE(device.IsPlaying(voice));
        EXPECT_FALSE(device.IsSounding(voice));
        device.Advance(0.9);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Advance(0.2);
        EXPECT_FALSE(device.IsPlaying(voice));
        EXPECT_TRUE(device.IsPlaying(loop));
        device.Stop(loop);
        EXPECT_FALSE(device.IsPlaying(loop));
    }
    // The sink refers to the local vector, so it is removed before that goes out of scope.
    Log::RemoveSink(sink);
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed rather than left empty.
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
