#pragma once
// The authored sound table, assets/content/sounds.json: an array of records naming each sound
// id, whether it is an effect or music, whether it loops from the start, its volume and the
// recipe that makes its clip.
#include <cstddef>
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
    // The game plays a dozen sounds. Each record's clip is made at start, so a longer table
    // would only hold the start-up back (a music clip takes tens of milliseconds).
    static constexpr size_t kMaxSounds = 32;
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    // Records in file order. Text that is not a JSON array (or is beyond the JSON reader's
    // bounds) gives an empty table; a record without an id, one whose id is taken, and the
    // records past kMaxSounds are left out; a field of the wrong kind, or a volume outside 0..1,
    // keeps its default. Each is logged.
    static std::vector<SoundRecord> Parse(std::string_view json);
    // The record's clip, named after its id. An unknown recipe is logged and gives a short
    // silent clip, so that the sound stays in the table and plays nothing.
    static platform::AudioClipPtr Clip(const SoundRecord& record);
    // One clip per record, in order; records of the same recipe share one clip (named after the
    // first of them), so each recipe is synthesised once however the table is written.
    static std::vector<platform::AudioClipPtr> Clips(const std::vector<SoundRecord>& records);
};
