/*
 * Turns the JSON sound table into records, and records into playable clips. Parse is forgiving: a
 * bad field keeps its default with a warning, a bad record is dropped with an error, and only text
 * that isn't a JSON array gives no sounds at all. Clip finds a recipe for one record and falls
 * back to silence, so a wrong recipe name doesn't leave a null clip. Clips does this for a whole
 * list and shares one clip between records that use the same recipe.
 */
#include "game/scene/sound/SoundTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/scene/sound/SoundSynth.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace {

using nlohmann::json;

constexpr std::string_view kTag = "[SoundTable] ";
constexpr float kSilenceSeconds = 0.01f;

// Only logs. The default survives because callers leave the record's field untouched when they
// warn.
void Warn(const std::string& id, std::string_view field, std::string_view problem) {
    platform::Log::Warning(std::string(kTag) + "Sound \"" + id + "\": " + std::string(field) + " " +
                           std::string(problem) + ", using the default");
}

// A missing type is accepted quietly; only a present but unknown value is reported. ReadFields
// treats its optional fields the same way.
void ReadType(const json& item, SoundRecord& record) {
    auto it = item.find("type");
    if (it == item.end()) return;
    if (it->is_string() && *it == "SoundEffect") {
        record.type = SoundRecord::Type::SoundEffect;
    } else if (it->is_string() && *it == "Music") {
        record.type = SoundRecord::Type::Music;
    } else {
        Warn(record.id, "\"type\"", "is neither \"SoundEffect\" nor \"Music\"");
    }
}

void ReadFields(const json& item, SoundRecord& record) {
    ReadType(item, record);
    if (auto it = item.find("playAndLoopOnStart"); it != item.end()) {
        if (it->is_boolean()) {
            record.playAndLoopOnStart = it->get<bool>();
        } else {
            Warn(record.id, "\"playAndLoopOnStart\"", "is not a boolean");
        }
    }
    if (auto it = item.find("clipVolume"); it != item.end()) {
        const std::optional<float> volume = platform::Json::ToFloat(*it);
        // Both ends are allowed, so 0 and 1 are valid volumes. A NaN would fail these comparisons
        // and be reported like any other bad value.
        if (volume && *volume >= 0.f && *volume <= 1.f) {
            record.clipVolume = *volume;
        } else {
            Warn(record.id, "\"clipVolume\"", "is not a number from 0 to 1");
        }
    }
    if (auto it = item.find("synth"); it != item.end()) {
        if (it->is_string()) {
            record.synth = it->get<std::string>();
        } else {
            Warn(record.id, "\"synth\"", "is not a string");
        }
    }
}

}  // namespace

std::vector<SoundRecord> SoundTable::Parse(std::string_view text) {
    std::vector<SoundRecord> records;
    std::string why;
    const std::optional<json> parsed = platform::Json::Parse(text, kMaxTextBytes, &why);
    if (!parsed || !parsed->is_array()) {
        platform::Log::Error(std::string(kTag) + "The sound table is not a JSON array" +
                             (parsed ? "" : " (it is " + why + ")") + "; no sounds");
        return records;
    }
    const json& root = *parsed;
    std::set<std::string> ids;
    for (size_t i = 0; i < root.size(); ++i) {
        // Counts accepted records, not array positions, so dropped ones don't use up the limit.
        // The number reported includes the current record and any later ones that would have been
        // invalid.
        if (records.size() == kMaxSounds) {
            platform::Log::Error(std::string(kTag) + "Only the first " +
                                 std::to_string(kMaxSounds) + " sounds are kept; " +
                                 std::to_string(root.size() - i) + " records are left out");
            break;
        }
        const json& item = root[i];
        auto id = item.is_object() ? item.find("id") : item.end();
        // The order matters: `id` may be dereferenced only once the item is known to be an object
        // that has the key.
        if (!item.is_object() || id == item.end() || !id->is_string() ||
            id->get<std::string>().empty()) {
            platform::Log::Error(std::string(kTag) + "Record " + std::to_string(i) +
                                 " has no id; it is left out");
            continue;
        }
        SoundRecord record;
        record.id = id->get<std::string>();
        // The first record with an id wins; a later one is dropped whole, not merged.
        if (!ids.insert(record.id).second) {
            platform::Log::Error(std::string(kTag) + "Record " + std::to_string(i) + ": sound \"" +
                                 record.id + "\" is already in the table; it is left out");
            continue;
        }
        // Runs after the id is set, because the warnings name the sound by it.
        ReadFields(item, record);
        records.push_back(std::move(record));
    }
    return records;
}

platform::AudioClipPtr SoundTable::Clip(const SoundRecord& record) {
    // Clips builds its sharing key by the same rule, so the two must change together.
    const std::string& recipe = record.synth.empty() ? record.id : record.synth;
    if (auto clip = SoundSynth::Synthesize(recipe, record.id)) return clip;
    platform::Log::Error(std::string(kTag) + "Sound \"" + record.id + "\": there is no recipe \"" +
                         recipe + "\"; it stays silent");
    // 0.01 s at 44100 Hz is 441 frames, or 882 zero samples over two channels.
    const size_t frames = size_t(kSilenceSeconds * SoundSynth::kSampleRate);
    return std::make_shared<platform::AudioClip>(
        record.id, SoundSynth::kSampleRate, SoundSynth::kChannels,
        std::vector<int16_t>(frames * SoundSynth::kChannels, 0));
}

// Returns one clip per record in the same order, so indexes match. A shared clip carries the id of
// the first record that used it, and an unknown recipe is logged once, not for every record naming
// it.
std::vector<platform::AudioClipPtr> SoundTable::Clips(const std::vector<SoundRecord>& records) {
    std::map<std::string, platform::AudioClipPtr> made;
    std::vector<platform::AudioClipPtr> clips;
    for (const SoundRecord& record : records) {
        // The lookup inserts an empty pointer for a new recipe, and the reference lets the next
        // line fill that map entry in place.
        platform::AudioClipPtr& clip = made[record.synth.empty() ? record.id : record.synth];
        if (!clip) clip = Clip(record);
        clips.push_back(clip);
    }
    return clips;
}
