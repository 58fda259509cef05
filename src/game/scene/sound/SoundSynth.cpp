/*
 * Maps recipe names to the functions that make their sound and wraps the result in a clip.
 * Synthesize looks the name up in one constant table, then builds either a streamed clip, with its
 * length and a reader factory, or a clip that renders its samples on demand.
 */
#include "game/scene/sound/SoundSynth.h"

#include <array>

#include "game/scene/sound/MusicRecipe.h"
#include "game/scene/sound/SoundEffectRecipes.h"

namespace {

// An entry fills in either `make` or both `frames` and `stream`; Synthesize relies on this when it
// picks a path.
struct Recipe {
    std::string_view name;
    SynthBuffer (*make)();
    // Long clips are streamed instead: their length, and a reader that makes them as they play.
    size_t (*frames)() = nullptr;
    std::unique_ptr<platform::AudioClipReader> (*stream)() = nullptr;
};

// Names are matched exactly, including case, as in "gameOver".
constexpr std::array<Recipe, 11> kRecipes{{
    {"button", &SoundEffectRecipes::Button},
    {"block_selected", &SoundEffectRecipes::BlockSelected},
    {"block_place", &SoundEffectRecipes::BlockPlace},
    {"block_miss", &SoundEffectRecipes::BlockMiss},
    {"destroy_square", &SoundEffectRecipes::DestroySquare},
    {"good", &SoundEffectRecipes::Good},
    {"great", &SoundEffectRecipes::Great},
    {"ex", &SoundEffectRecipes::Ex},
    {"gameOver", &SoundEffectRecipes::GameOver},
    {"explosion", &SoundEffectRecipes::Explosion},
    {"music", nullptr, &MusicRecipe::LoopFrames, &MusicRecipe::CalmLoop},
}};

// Built at compile time with static storage, so the span that Recipes returns stays valid for the
// whole run.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

const Recipe* Find(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

}  // namespace

std::span<const std::string_view> SoundSynth::Recipes() {
    return kNames;
}

bool SoundSynth::HasRecipe(std::string_view recipe) {
    return Find(recipe) != nullptr;
}

platform::AudioClipPtr SoundSynth::Synthesize(std::string_view recipe, std::string clipName) {
    const Recipe* found = Find(recipe);
    if (found == nullptr) return nullptr;
    // Must be tested first, because a streamed recipe has a null `make`. The length is asked for
    // now, but the reader function is only handed over.
    if (found->stream) {
        return std::make_shared<platform::AudioClip>(std::move(clipName), kSampleRate, kChannels,
                                                     found->frames(), found->stream);
    }
    // Made when first played: the screens that play no sound hold none.
    return std::make_shared<platform::AudioClip>(
        std::move(clipName), kSampleRate, kChannels,
        [make = found->make] { return make().ToSamples(); });
}
