#pragma once
// Plays named clips on its object, advanced every frame by game time. One clip plays at a time;
// a disabled Animation (or one on an inactive object) stands still.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"

namespace platform {

class Animation : public Component {
  public:
    // Plays the first clip whenever the object becomes active.
    bool playAutomatically = false;

    // A clip with the name of an existing one replaces it.
    void AddClip(AnimationClip clip);
    AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the clip from its beginning (also when it is already playing) and writes its first
    // values at once. False, with a warning, when there is no such clip.
    bool Play(const std::string& name);
    // Plays the first clip.
    bool Play();
    // Stops where it is: the values written last stay.
    void Stop();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return playing_; }
    // The playing (or last played) clip's name, or "".
    std::string clip() const;
    // Seconds since Play.
    float time() const { return static_cast<float>(elapsed_); }

    void OnEnable() override;
    void Update() override;

  private:
    void Begin(AnimationClip* clip);

    std::vector<std::unique_ptr<AnimationClip>> clips_;  // stable addresses for current_
    AnimationClip* current_ = nullptr;
    uint64_t starts_ = 0;  // tells whether a track's setter restarted the animation
    double elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace platform
