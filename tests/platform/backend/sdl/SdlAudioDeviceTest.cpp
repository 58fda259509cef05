// The SDL_mixer device on SDL's dummy driver: voices keep their clip's time as the frames report
// it, loops last until stopped, channels grow on demand, and no device means one warning and the
// same timing in silence.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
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

AudioClipPtr Clip(float seconds, int rate = 48000, int channels = 2) {
    const auto frames = static_cast<size_t>(seconds * float(rate));
    std::vector<int16_t> samples(frames * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 64) * 256 - 8192);
    return std::make_shared<AudioClip>("tone", rate, channels, std::move(samples));
}

class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(device.Open());
    }
    SdlAudioDevice device;
};

// Long clips keep the dummy driver's real-time playback from ending a voice under the test.
TEST_F(SdlAudioDeviceTest, VoicePlaysForItsClipsLength) {
    const AudioClipPtr clip = Clip(3.f);
    const VoiceId voice = device.Play(clip, false, 1.f, 0.f);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    const int channel = device.ChannelOf(voice);
    ASSERT_GE(channel, 0);
    EXPECT_NE(Mix_Playing(channel), 0);
    device.Advance(2.9);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(0.2);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.ChannelOf(voice), -1);
}

TEST_F(SdlAudioDeviceTest, LoopPlaysUntilStopped) {
    const VoiceId voice = device.Play(Clip(0.5f), true, 1.f, 0.f);
    for (int i = 0; i < 100; ++i) device.Advance(0.1);
    EXPECT_TRUE(device.IsPlaying(voice));
    const int channel = device.ChannelOf(voice);
    ASSERT_GE(channel, 0);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SdlAudioDeviceTest, DelayedVoiceTakesAChannelOnlyWhenItStarts) {
    const VoiceId voice = device.Play(Clip(2.f), false, 1.f, 0.5f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.ChannelOf(voice), -1);
    device.Advance(0.4);
    EXPECT_EQ(device.ChannelOf(voice), -1);
    device.Advance(0.2);
    EXPECT_GE(device.ChannelOf(voice), 0);
    device.Advance(1.85);  // 0.1 s of the delay's last step already counted as sound
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(0.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, PausedVoiceKeepsItsPlace) {
    const VoiceId voice = device.Play(Clip(2.f), false, 1.f, 0.f);
    device.SetPaused(voice, true);
    device.Advance(10);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NE(Mix_Paused(device.ChannelOf(voice)), 0);
    device.SetPaused(voice, false);
    EXPECT_EQ(Mix_Paused(device.ChannelOf(voice)), 0);
    device.Advance(2.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, ChannelsGrowForManyVoicesEachAtItsVolume) {
    const AudioClipPtr clip = Clip(3.f);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(device.Play(clip, false, i / 20.f, 0.f));
    EXPECT_GE(device.channelCount(), 20);
    std::vector<int> channels;
    for (size_t i = 0; i < voices.size(); ++i) {
        const int channel = device.ChannelOf(voices[i]);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_Volume(channel, -1), int(i * MIX_MAX_VOLUME / 20.f + 0.5f));
        channels.push_back(channel);
    }
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
    device.SetVolume(voices[0], 0.5f);
    EXPECT_EQ(Mix_Volume(device.ChannelOf(voices[0]), -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(device.cachedClipCount(), 1u) << "one converted chunk per clip";
}

TEST_F(SdlAudioDeviceTest, ClipsOfOtherFormatsAreConverted) {
    const VoiceId mono = device.Play(Clip(2.f, 22050, 1), false, 1.f, 0.f);
    EXPECT_GE(device.ChannelOf(mono), 0);
}

TEST_F(SdlAudioDeviceTest, ChunkOutlivesItsClipWhileItSounds) {
    AudioClipPtr clip = Clip(2.f);
    const VoiceId voice = device.Play(clip, true, 1.f, 0.f);
    clip.reset();
    device.Advance(0.1);
    EXPECT_EQ(device.cachedClipCount(), 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NE(Mix_Playing(device.ChannelOf(voice)), 0);
}

// Lets frames pass (without time passing) until the voice has a channel, for at most 10 s.
bool WaitForChannel(SdlAudioDevice& device, VoiceId voice) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.ChannelOf(voice) < 0 && std::chrono::steady_clock::now() < deadline) {
        device.Advance(0);
        std::this_thread::yield();
    }
    return device.ChannelOf(voice) >= 0;
}

TEST_F(SdlAudioDeviceTest, AClipMadeOnDemandSoundsOnceConvertedAndGivesItsSamplesBack) {
    std::atomic<int> made{0};
    const auto clip = std::make_shared<AudioClip>("music", 48000, 2, 48000 * 3, [&made] {
        ++made;
        return std::vector<int16_t>(48000 * 3 * 2, 1000);
    });
    const VoiceId voice = device.Play(clip, true, 1.f, 0.f);
    EXPECT_TRUE(device.IsPlaying(voice)) << "it keeps time while it waits";
    ASSERT_TRUE(WaitForChannel(device, voice));
    EXPECT_NE(Mix_Playing(device.ChannelOf(voice)), 0);
    EXPECT_EQ(made, 1);
    // The chunk has its own copy: the clip's samples were given back and are made again if asked.
    clip->samples();
    EXPECT_EQ(made, 2);
}

TEST_F(SdlAudioDeviceTest, APreparedClipPlaysAtOnce) {
    const AudioClipPtr clip = Clip(1.f);
    device.Prepare(clip);
    const VoiceId probe = device.Play(clip, true, 0.f, 0.f);
    ASSERT_TRUE(WaitForChannel(device, probe));
    device.Stop(probe);
    const VoiceId voice = device.Play(clip, false, 1.f, 0.f);
    EXPECT_GE(device.ChannelOf(voice), 0);
    EXPECT_EQ(device.cachedClipCount(), 1u);
}

TEST(SdlAudioDeviceSilent, WithoutADeviceItWarnsOnceAndKeepsTime) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    {
        SdlAudioDevice device;
        EXPECT_FALSE(device.Open());
        EXPECT_FALSE(device.Open());
        const VoiceId voice = device.Play(Clip(1.f), false, 1.f, 0.f);
        const VoiceId loop = device.Play(Clip(1.f), true, 1.f, 0.f);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Advance(0.9);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Advance(0.2);
        EXPECT_FALSE(device.IsPlaying(voice));
        EXPECT_TRUE(device.IsPlaying(loop));
        device.Stop(loop);
        EXPECT_FALSE(device.IsPlaying(loop));
    }
    Log::RemoveSink(sink);
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
