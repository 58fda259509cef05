#pragma once
// The authored sound table, assets/content/sounds.json: an array of records naming each sound
// id, whether it is an effect or music, whether it loops from the start, its volume and the
// recipe that makes its clip.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioClip.h"

struct SoundRecord {
    enum class Type { SoundEffect = 0, Music = 1 };

    std::string id;
    Type type = Type::SoundEffect;
    bool playAndLoopOnStart = false;
    float clipVolume = 1.f;
    // Recipe name; empty means the recipe of the same name as the id.
    std::string synth;
};

class SoundTable {
  public:
    // Records in file order. Text that is not a JSON array gives an empty table, and a record
    // without an id is left out; a field of the wrong kind keeps its default. Each is logged.
    static std::vector<SoundRecord> Parse(std::string_view json);
    // The record's clip, named after its id. An unknown recipe is logged and gives a short
    // silent clip, so that the sound stays in the table and plays nothing.
    static platform::AudioClipPtr Clip(const SoundRecord& record);
};
