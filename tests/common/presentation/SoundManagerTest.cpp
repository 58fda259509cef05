// Sounds by name under the two saved switches.
#include <gtest/gtest.h>

#include "common/framework/SaveManager.h"
#include "common/presentation/SoundManager.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"

using namespace platform;
using Quillon::Common::SaveManager;
using Quillon::Common::SoundManager;

namespace {

// Builds a silent clip of the given length: 1000 samples stand for one second, so Clip(0.2f) holds
// 200 zero samples.
AudioClipPtr Clip(float seconds) {
    return std::make_shared<AudioClip>("clip", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Builds a fresh world with both managers, as at a program start. The last frame lets the
    // sound manager start, so tests can expect the music to be looping as soon as this returns.
    void Boot() {
        world_ = std::make_unique<World>();
        driver_ = std::make_unique<HeadlessDriver>(*world_);
        GameObject* go = world_->CreateGameObject("Managers");
        go->AddComponent<SaveManager>();
        go->SetActive(false);  // the table is filled before the manager starts
        sound_ = go->AddComponent<SoundManager>();
        sound_->soundInfos = {{"block_place", Clip(0.2f), SoundManager::SoundType::SoundEffect, false, 1},
                              {"music", Clip(5), SoundManager::SoundType::Music, true, 0.5f}};
        go->SetActive(true);
        driver_->Frame();
    }
    // The data folder stays the same across the restart, so the new SaveManager can read what the
    // old world wrote.
    void Reboot() {
        world_.reset();  // saves
        Boot();
    }
    // Counts sources that are playing the given id in either the looping or the one-shot list.
    // Entries refer to soundInfos by index, and the audioSource check comes before isPlaying() so
    // an empty one is skipped.
    int Playing(const std::string& id, bool looping) {
        int n = 0;
        for (const auto& s : looping ? sound_->loopingAudioSources() : sound_->playingAudioSources()) {
            n += sound_->soundInfos[s.soundInfo].id == id && s.audioSource && s.audioSource->isPlaying();
        }
        return n;
    }
    void SetUp() override {
        // The folder has to be set before Boot() creates the SaveManager, so that saved data goes
        // to the temporary folder.
        DataFolder::Set(temp_.path());
        Boot();
    }
    void TearDown() override {
        // The driver was built on the world, so it goes first.
        driver_.reset();
        world_.reset();
    }

    platform::testing::TempFolder temp_;
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessDriver> driver_;
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, FirstStartHasBothSwitchesOnAndTheMusicLooping) {
    EXPECT_TRUE(sound_->IsMusicOn());
    EXPECT_TRUE(sound_->IsSoundEffectsOn());
    EXPECT_EQ(Playing("music", true), 1);
}

TEST_F(SoundManagerTest, OneShotsOverlapAndAreCleanedUpWhenDone) {
    sound_->Play("block_place");
    sound_->Play("block_place");
    EXPECT_EQ(Playing("block_place", false), 2);
    // 0.3 seconds outlasts the 0.2 second clips, so both sources should have finished and left the
    // list.
    driver_->RunSeconds(0.3);
    EXPECT_TRUE(sound_->playingAudioSources().empty());
}

TEST_F(SoundManagerTest, SwitchesStopAndRestartWithoutASecondCopyAndPersist) {
    sound_->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, false);
    sound_->Play("block_place");
    EXPECT_EQ(Playing("block_place", false), 0);
    EXPECT_EQ(Playing("music", true), 1) << "music keeps playing";
    sound_->SetSoundTypeOnOff(SoundManager::SoundType::Music, true);  // already on: nothing
    EXPECT_EQ(Playing("music", true), 1);
    sound_->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    // Checked at zero first, so the count of 1 after switching back on proves a restart and not a
    // second copy.
    EXPECT_EQ(Playing("music", true), 0);
    sound_->SetSoundTypeOnOff(SoundManager::SoundType::Music, true);
    EXPECT_EQ(Playing("music", true), 1);
    // Effects have been off since the start of the test, so both switches are saved as off and
    // neither matches the first-start default.
    sound_->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    Reboot();
    EXPECT_FALSE(sound_->IsMusicOn());
    EXPECT_FALSE(sound_->IsSoundEffectsOn());
    EXPECT_EQ(Playing("music", true), 0);
}

TEST_F(SoundManagerTest, UnknownIdLogsAndPlaysNothing) {
    // Created after SetUp() has booted the managers and declared in the test, so it covers the
    // Play() call below.
    platform::testing::LogCapture log;
    sound_->Play("nope");
    EXPECT_EQ(log.Count(LogLevel::Error, {"[SoundManager] There is no Sound Info with the given id: nope"}), 1);
    EXPECT_TRUE(sound_->playingAudioSources().empty());
}

}  // namespace
