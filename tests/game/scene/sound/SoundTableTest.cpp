// The authored sound table: what ships, and what a damaged table turns into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/scene/sound/SoundSynth.h"
#include "game/scene/sound/SoundTable.h"
#include "platform/services/LogCapture.h"

using platform::LogLevel;
using platform::testing::LogCapture;

namespace {

// Returns the raw text rather than parsed records, so that a test can put its LogCapture in place
// before Parse runs.
std::string ShippedText() {
    std::ifstream file(std::filesystem::path(LATTIX_SOURCE_ASSETS) / "content" / "sounds.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ShippedSoundTable, HoldsEveryIdTheGamePlaysOnceWithAKnownRecipe) {
    LogCapture log;
    const auto records = SoundTable::Parse(ShippedText());
    // The capture starts before Parse, so a single warning about the shipped table, even one that
    // costs no record, fails here.
    EXPECT_EQ(log.Size(), 0u);
    const std::set<std::string> required{
        "button", "block_selected", "block_place", "block_miss", "destroy_square", "good", "great",
        "ex",     "gameOver",       "explosion",   "music"};
    // A multiset keeps repeats, so the count below tells a missing id (0) from a doubled one (2).
    // Ids beyond the required ones are allowed, but they need a known recipe and a valid volume
    // too.
    std::multiset<std::string> ids;
    for (const SoundRecord& record : records) {
        ids.insert(record.id);
        EXPECT_TRUE(SoundSynth::HasRecipe(record.synth)) << record.id;
        EXPECT_GT(record.clipVolume, 0.f) << record.id;
        EXPECT_LE(record.clipVolume, 1.f) << record.id;
    }
    for (const std::string& id : required) EXPECT_EQ(ids.count(id), 1u) << id;
}

TEST(ShippedSoundTable, OnlyTheMusicLoopsFromTheStartAtAModestVolume) {
    for (const SoundRecord& record : SoundTable::Parse(ShippedText())) {
        SCOPED_TRACE(record.id);
        // Comparing against this flag checks both directions: the music must be of type Music and
        // loop from the start, and no other record may do either.
        const bool music = record.id == "music";
        EXPECT_EQ(record.type == SoundRecord::Type::Music, music);
        EXPECT_EQ(record.playAndLoopOnStart, music);
        if (music) {
            EXPECT_NEAR(record.clipVolume, 0.5f, 0.1f);
        }
    }
}

// One damaged text, the number of records that should survive it, and the level and a fragment of
// the one log entry it should cause.
struct BrokenTable {
    const char* name;
    const char* json;
    size_t records;
    LogLevel level;
    const char* logged;

    // gtest finds this by argument-dependent lookup and prints the case name; otherwise it would
    // dump the struct's bytes.
    friend void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.name; }
};

class DamagedSoundTable : public ::testing::TestWithParam<BrokenTable> {};

// The damage costs no more than it has to. Text that isn't a JSON array yields no records, a
// record without an id is dropped while its neighbours stay, and a bad field leaves its record in
// place. Of two records with one id, one remains.
TEST_P(DamagedSoundTable, KeepsWhatItCanAndSaysWhatItDropped) {
    LogCapture log;
    const auto records = SoundTable::Parse(GetParam().json);
    EXPECT_EQ(records.size(), GetParam().records);
    // The entry must hold both fragments and appear exactly once, so a fault reported twice fails
    // as well as a silent one.
    EXPECT_EQ(log.Count(GetParam().level, {"[SoundTable]", GetParam().logged}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSoundTable,
    ::testing::Values(
        BrokenTable{"NotJson", "[{\"id\": \"button\"", 0, LogLevel::Error, "not a JSON array"},
        BrokenTable{"NotAnArray", "{\"id\": \"button\"}", 0, LogLevel::Error, "not a JSON array"},
        BrokenTable{"RecordWithoutId", "[{\"type\": \"Music\"}, {\"id\": \"button\"}]", 1,
                    LogLevel::Error, "Record 0 has no id"},
        BrokenTable{"RecordNotAnObject", "[{\"id\": \"button\"}, 7]", 1, LogLevel::Error,
                    "Record 1 has no id"},
        BrokenTable{"UnknownType", "[{\"id\": \"music\", \"type\": \"Song\"}]", 1,
                    LogLevel::Warning, "\"type\""},
        BrokenTable{"VolumeAsText", "[{\"id\": \"ex\", \"clipVolume\": \"loud\"}]", 1,
                    LogLevel::Warning, "\"clipVolume\""},
        BrokenTable{"NegativeVolume", "[{\"id\": \"ex\", \"clipVolume\": -1}]", 1,
                    LogLevel::Warning, "\"clipVolume\""},
        BrokenTable{"LoopAsNumber", "[{\"id\": \"ex\", \"playAndLoopOnStart\": 1}]", 1,
                    LogLevel::Warning, "\"playAndLoopOnStart\""},
        BrokenTable{"VolumeAboveOne", "[{\"id\": \"ex\", \"clipVolume\": 1e300}]", 1,
                    LogLevel::Warning, "\"clipVolume\""},
        BrokenTable{"IdTwice", "[{\"id\": \"ex\"}, {\"id\": \"ex\", \"clipVolume\": 0.1}]", 1,
                    LogLevel::Error, "sound \"ex\" is already in the table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedSoundTable, BadFieldsKeepTheirDefaults) {
    LogCapture log;
    const auto records = SoundTable::Parse(
        R"([{"id": "ex", "type": 3, "playAndLoopOnStart": "yes", "clipVolume": null,
             "synth": false}])");
    // An ASSERT, because records[0] is read next and would be out of bounds in an empty result.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, SoundRecord::Type::SoundEffect);
    EXPECT_FALSE(records[0].playAndLoopOnStart);
    EXPECT_EQ(records[0].clipVolume, 1.f);
    EXPECT_EQ(records[0].synth, "");
    // One warning for each of the four bad fields. The null volume is among them: it is reported
    // as a wrong value, not treated as an absent field.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"[SoundTable]", "\"ex\""}), 4);
}

// Every record's clip is made at start: a table of thousands of music records held the start
// for minutes. Longer texts than this one are refused by their size.
TEST(DamagedSoundTable, AHundredfoldTableIsCutToTheFirstRecords) {
    LogCapture log;
    std::string text = "[";
    for (int i = 0; i < 500; ++i) {
        // The comma goes before each record but the first, as JSON allows none after the last.
        text += (i ? "," : "") + std::string(R"({"id": "music)") + std::to_string(i) +
                R"(", "type": "Music", "playAndLoopOnStart": true, "synth": "music"})";
    }
    const auto records = SoundTable::Parse(text + "]");
    ASSERT_EQ(records.size(), SoundTable::kMaxSounds);
    // The limit is 32, so music0 to music31 are kept and 500 - 32 = 468 are reported as dropped,
    // in one entry rather than one for each record.
    EXPECT_EQ(records.back().id, "music31");
    EXPECT_EQ(log.Count(LogLevel::Error, {"[SoundTable]", "first 32", "468 records"}), 1);

    // Well-formed JSON, but 1000 arrays deep. Unlike a bad record, this rejects the whole text:
    // the good "ex" record in front of it is lost too.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_TRUE(SoundTable::Parse("[{\"id\": \"ex\"}, " + deep + "]").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, {"[SoundTable]", "nested deeper"}), 1);
}

TEST(SoundTableClip, WithoutARecipeNameTheIdPicksTheRecipe) {
    // The synth field stays at its empty default, so the id is all that Clip has to choose a
    // recipe by.
    SoundRecord record;
    record.id = "button";
    const auto clip = SoundTable::Clip(record);
    const auto direct = SoundSynth::Synthesize("button");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "button");
    // Compares the samples themselves, as the two clips are made by separate calls.
    EXPECT_TRUE(clip->samples() == direct->samples());
}

TEST(SoundTableClip, AnUnknownRecipeIsLoggedAndStaysSilent) {
    LogCapture log;
    SoundRecord record;
    record.id = "fanfare";
    record.synth = "trumpets";
    const auto clip = SoundTable::Clip(record);
    // The caller still gets a usable clip under the record's own name, with frames that are all
    // zero, so playing it needs no null check.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "fanfare");
    EXPECT_GT(clip->frames(), 0u);
    for (int16_t s : clip->samples()) ASSERT_EQ(s, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, {"[SoundTable]", "\"fanfare\"", "\"trumpets\""}), 1);
    // Synthesize itself returns null for an unknown name; the silent clip and the log entry come
    // from SoundTable::Clip.
    EXPECT_EQ(SoundSynth::Synthesize("trumpets"), nullptr);
}

TEST(SoundTableClip, RecordsOfOneRecipeShareOneClip) {
    const auto records = SoundTable::Parse(
        R"([{"id": "good", "synth": "button"}, {"id": "button"}, {"id": "ex", "synth": "great"}])");
    // The result lines up with the records by index. The first two resolve to the recipe "button",
    // one through its synth field and one through its id.
    const auto clips = SoundTable::Clips(records);
    ASSERT_EQ(clips.size(), 3u);
    // Compares pointers: it is the same clip object, not an equal copy.
    EXPECT_EQ(clips[0], clips[1]);
    EXPECT_NE(clips[0], clips[2]);
    // A shared clip carries the id of the first record that needed it, so the clip for the
    // "button" record is named "good" too.
    EXPECT_EQ(clips[0]->name(), "good");
    EXPECT_EQ(clips[2]->name(), "ex");
}

}  // namespace
