/*
 * Each play creates a child object with its own audio source and files it in playing_ or looping_.
 * Update clears one-shot sounds once they have finished, while looping ones stay until a Stop call
 * matches them. The two switches are loaded in Awake because Start and Play both consult them, and
 * changing one stops or restarts that kind of sound.
 */
#include "common/presentation/SoundManager.h"

#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

void SoundManager::Awake() {
    SetInstance();
    SaveManager::Instance()->Register(*this);
    playing_.clear();
    looping_.clear();
    LoadSave();
}

// With no saved section the switches keep the values they already have and the result is false.
// The keys must match those written by Save.
bool SoundManager::LoadSave() {
    auto section = SaveManager::Instance()->LoadSave(*this);
    if (!section) return false;
    isMusicOn_ = SaveSection::Bool(*section, "is_music_on");
    isSoundEffectsOn_ = SaveSection::Bool(*section, "is_sound_effects_on");
    return true;
}

nlohmann::ordered_json SoundManager::Save() {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["is_music_on"] = isMusicOn_;
    section["is_sound_effects_on"] = isSoundEffectsOn_;
    return section;
}

void SoundManager::Start() {
    // The sound device readies away from the frames the clips that can play; a switched-off kind
    // is readied when it plays.
    for (const SoundInfo& info : soundInfos) {
        const bool on = info.type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
        if (info.audioClip && on) platform::AudioDevice::Current().Prepare(info.audioClip);
    }
    for (const SoundInfo& info : soundInfos) {
        if (info.playAndLoopOnStart) Play(info.id, true, 0);
    }
}

// Searches in list order, so the first entry wins when ids repeat. The pointer refers into
// soundInfos and is good only until that vector changes.
const SoundManager::SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

void SoundManager::Play(const std::string& id) { Play(id, false, 0); }

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) {
        platform::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    const bool on = info->type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    // A sound asked for while its kind is off is dropped, not queued.
    if (!on) return;
    platform::GameObject* go = gameObject().world().CreateGameObject("sound_" + id, &transform());
    auto* source = go->AddComponent<platform::AudioSource>();
    source->clip = info->audioClip;
    source->loop = loop;
    source->volume = info->clipVolume;
    if (playDelay > 0) source->PlayDelayed(playDelay);
    else source->Play();
    // Pointer subtraction turns the found entry into its index: the third entry gives 2.
    PlayingSound entry{static_cast<size_t>(info - soundInfos.data()), source};
    (loop ? looping_ : playing_).push_back(std::move(entry));
}

void SoundManager::Update() {
    // The source's object is destroyed before its entry is dropped, as the entry is what leads to
    // it. An entry whose source is already gone is dropped too.
    std::erase_if(playing_, [](PlayingSound& entry) {
        platform::AudioSource* source = entry.audioSource.get();
        if (source && source->isPlaying()) return false;
        if (source) source->gameObject().Destroy();
        return true;
    });
}

// Covers both lists, so a one-shot sound and a loop with the same id or type stop together.
template <class Pred>
void SoundManager::StopWhere(Pred matches) {
    for (auto* list : {&playing_, &looping_}) {
        std::erase_if(*list, [&](PlayingSound& entry) {
            if (!matches(soundInfos[entry.soundInfo])) return false;
            if (platform::AudioSource* source = entry.audioSource.get()) {
                source->Stop();
                source->gameObject().Destroy();
            }
            return true;
        });
    }
}

void SoundManager::Stop(const std::string& id) {
    StopWhere([&](const SoundInfo& info) { return info.id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([&](const SoundInfo& info) { return info.type == type; });
}

// Does not check whether a sound is already looping, so a repeated call would layer a second copy
// over the first.
void SoundManager::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : soundInfos) {
        if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0);
    }
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& flag = type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    if (flag == isOn) return;
    // Set before PlayAtStart, since Play reads this switch and would drop the sounds otherwise.
    flag = isOn;
    if (SaveManager::Exists()) SaveManager::Instance()->SectionChanged();
    if (isOn) PlayAtStart(type);
    else Stop(type);
}

}  // namespace Quillon::Common
