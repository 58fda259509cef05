#pragma once
// The game's sound clips, made in code when the game starts: there are no audio files to ship.
// Each clip comes from a named recipe; the sound table names the recipe of every sound id.
// Every clip is 44100 Hz stereo and the same recipe always gives the same samples. Long clips (the
// music) are streamed: made as a sound device reads them, never held whole; the short ones are made
// when they first play.
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/AudioClip.h"

class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Every recipe name, in catalogue order.
    static std::span<const std::string_view> Recipes();
    static bool HasRecipe(std::string_view recipe);
    // A new clip named `clipName`, or empty when there is no such recipe.
    static platform::AudioClipPtr Synthesize(std::string_view recipe, std::string clipName);
    // The clip of a sound whose recipe has the sound's own id.
    static platform::AudioClipPtr Synthesize(std::string_view id) {
        return Synthesize(id, std::string(id));
    }
};
