/*
 * Sounds are described once in soundInfos and looked up there by id. Every sound started becomes a
 * PlayingSound, which ties its description to a live audio source. One-shot and looping sounds are
 * kept in separate lists because only the former are cleared as they end.
 */
#pragma once
#include <string>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

// Plays the game's sounds by name, under two saved switches: music and sound effects.
class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    enum class SoundType { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string id;
        platform::AudioClipPtr audioClip;
        SoundType type = SoundType::SoundEffect;
        // Such a sound starts looping in Start, and again whenever its kind is switched back on.
        bool playAndLoopOnStart = false;
        float clipVolume = 1;
    };

    struct PlayingSound {
        size_t soundInfo = 0;  // index into soundInfos
        platform::Ref<platform::AudioSource> audioSource;
    };

    // Keep the order and do not remove entries while sounds are listed: a PlayingSound with index
    // 2 would then take its id and type from another entry.
    std::vector<SoundInfo> soundInfos;

    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }
    const std::vector<PlayingSound>& playingAudioSources() const { return playing_; }
    const std::vector<PlayingSound>& loopingAudioSources() const { return looping_; }

    void Play(const std::string& id);
    void Play(const std::string& id, bool loop, float playDelay);
    void Stop(const std::string& id);
    void Stop(SoundType type);
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    void PlayAtStart(SoundType type);
    const SoundInfo* GetSoundInfo(const std::string& id) const;

    std::string SaveId() const override { return "sound_manager"; }
    nlohmann::ordered_json Save() override;
    bool LoadSave();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    template <class Pred>
    void StopWhere(Pred matches);

    std::vector<PlayingSound> playing_;
    std::vector<PlayingSound> looping_;
    // Both switches start on, which is what a player without a saved section gets.
    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
};

}  // namespace Quillon::Common
