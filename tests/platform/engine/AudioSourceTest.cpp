/*
 * Plays short silent clips through a headless audio device and checks when a source counts as
 * playing, where its time stands and how many voices the device holds. The fixture installs the
 * device, builds a world with one source and a half-second clip, and steps a driver that advances
 * 0.1 seconds a frame. Nothing here waits on a real clock, so the expected times are frame counts
 * times 0.1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/HeadlessAudioDevice.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// Mono at 1000 samples a second, so 0.5 seconds gives 500 zero samples and the length comes out
// exact.
AudioClipPtr Clip(float seconds) {
    constexpr int rate = 1000;
    return std::make_shared<AudioClip>("beep", rate, 1,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * rate)));
}

// Keeps a device installed for as long as it lives.
struct InstalledDevice {
    explicit InstalledDevice(AudioDevice* d) { AudioDevice::Install(d); }
    // Uninstalls the device before it is destroyed, since the fixture declares it ahead of this
    // member.
    ~InstalledDevice() { AudioDevice::Install(nullptr); }
};

struct AudioSourceTest : ::testing::Test {
    HeadlessAudioDevice device;  // outlives the world, whose teardown stops the sources
    InstalledDevice installed{&device};
    World world;
    HeadlessDriver driver{world, 0.1};
    GameObject* go = world.CreateGameObject("sound");
    AudioSource* source = go->AddComponent<AudioSource>();

    AudioSourceTest() { source->clip = Clip(0.5f); }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfHeadlessTime) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    driver.RunFrames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    // The fifth frame reaches 0.5 seconds, the clip's end: the voice goes and time reads 0 again.
    driver.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(device.voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    source->loop = true;
    source->Play();
    driver.RunFrames(12);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 seconds is two whole rounds of 0.5 and 0.2 into the third.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.voiceCount(), 0);
}

TEST_F(AudioSourceTest, DelayedPlayStartsLater) {
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
    driver.RunFrames(2);
    EXPECT_EQ(source->time(), 0.f);
    driver.RunFrames(4);  // 0.6 s: a plain Play would be over
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    // Eight frames make 0.8 seconds, the 0.3 delay plus the 0.5 clip.
    driver.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndTheTimeScaleDoesNotMatter) {
    Time::SetTimeScale(0);
    source->Play();
    driver.RunFrames(3);
    source->Play();
    EXPECT_EQ(device.voiceCount(), 1);
    // Seven frames since the first Play would have outlasted the clip; only four count since the
    // restart.
    driver.RunFrames(4);
    EXPECT_TRUE(source->isPlaying());
    driver.Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsTheSound) {
    source->loop = true;
    source->Play();
    go->SetActive(false);
    EXPECT_EQ(device.voiceCount(), 0);
    go->SetActive(true);
    source->Play();
    EXPECT_EQ(device.voiceCount(), 1);
    go->Destroy();
    EXPECT_EQ(device.voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationAndVolumeFollows) {
    GameObject* other = world.CreateGameObject("music");
    // Inactive first, so that the clip and playOnAwake are set before activation reads them.
    other->SetActive(false);
    auto* music = other->AddComponent<AudioSource>();
    music->clip = Clip(1);
    music->playOnAwake = true;
    EXPECT_FALSE(music->isPlaying());
    other->SetActive(true);
    ASSERT_TRUE(music->isPlaying());
    music->volume = 0.25f;
    driver.Frame();
    EXPECT_EQ(device.volume(1), 0.25f);
    other->Destroy();
}

TEST_F(AudioSourceTest, PausedApplicationHoldsTheVoice) {
    source->Play();
    driver.RunFrames(2);
    world.SendApplicationPause(true);
    // A full second, twice the clip's length, passes without moving the voice.
    driver.RunFrames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    world.SendApplicationPause(false);
    driver.RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    driver.Frame();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
