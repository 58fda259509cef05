// The clips of the shipped sound table: format, length, level, clean ends, a seamless music loop,
// chimes that climb, and sounds that can be told apart. With LATTIX_SOUND_DIR set, every clip is
// also written there as a WAV file to listen to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/scene/sound/ClipMeasures.h"
#include "game/scene/sound/SoundSynth.h"
#include "game/scene/sound/SoundTable.h"
#include "game/scene/sound/WavWriter.h"

using namespace sound_testing;

namespace {

// Levels here are fractions of full scale. A peak of 0.9 leaves about 0.9 dB of headroom, since 20
// * log10(0.9) is -0.92.
constexpr float kMaxPeak = 0.9f;
constexpr float kQuietEdge = 0.01f;
// Lengths are in seconds. At 44100 frames a second the shortest music allowed is 30 * 44100 =
// 1323000 frames.
constexpr float kLongestEffect = 1.5f;
constexpr float kShortestMusic = 30.f;

// Reads the table from the source tree, so an edit to the JSON is tested without a copy step. A
// file that can't be opened throws nothing here and yields empty text; the check for an empty map
// in the first test is what catches a table without records.
std::vector<SoundRecord> ShippedTable() {
    std::ifstream file(std::filesystem::path(LATTIX_SOURCE_ASSETS) / "content" / "sounds.json");
    std::stringstream text;
    text << file.rdbuf();
    return SoundTable::Parse(text.str());
}

// Keeps the record beside its clip, so a test can choose its limits by type and make the clip
// again from the same record.
struct Sound {
    SoundRecord record;
    platform::AudioClipPtr clip;
};

// Synthesised once: the music alone is over a million frames.
class SoundClips : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The tests share this map and only read it, so
    // their order doesn't matter.
    static void SetUpTestSuite() {
        sounds_ = new std::map<std::string, Sound>();
        for (const SoundRecord& record : ShippedTable()) {
            (*sounds_)[record.id] = Sound{record, SoundTable::Clip(record)};
        }
        // An unset variable gives a null pointer and nothing is written. Missing parent folders
        // are created too, and a folder that already exists is no error.
        if (const char* dir = std::getenv("LATTIX_SOUND_DIR")) {
            std::filesystem::create_directories(dir);
            for (const auto& [id, sound] : *sounds_) {
                WriteWav(std::filesystem::path(dir) / (id + ".wav"), *sound.clip);
            }
        }
    }
    static void TearDownTestSuite() {
        delete sounds_;
        sounds_ = nullptr;
    }
    // Uses at(), which throws for an unknown id, where operator[] would insert an entry with a
    // null clip for the later tests to trip over.
    static const platform::AudioClip& Clip(const std::string& id) { return *sounds_->at(id).clip; }
    // Static because gtest builds a new fixture object for each test, while the clips must outlive
    // them.
    static std::map<std::string, Sound>* sounds_;
};

std::map<std::string, Sound>* SoundClips::sounds_ = nullptr;

TEST_F(SoundClips, EveryRecordHasANonEmptyStereoClipWithinItsLengthBudget) {
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(sounds_->empty());
    for (const auto& [id, sound] : *sounds_) {
        SCOPED_TRACE(id);
        // An ASSERT, since the lines after it dereference the clip.
        ASSERT_NE(sound.clip, nullptr);
        EXPECT_EQ(sound.clip->name(), id);
        EXPECT_EQ(sound.clip->sampleRate(), 44100);
        EXPECT_EQ(sound.clip->channels(), 2);
        EXPECT_GT(sound.clip->frames(), 0u);
        if (sound.record.type == SoundRecord::Type::Music) {
            EXPECT_GE(sound.clip->length(), kShortestMusic);
        } else {
            EXPECT_LE(sound.clip->length(), kLongestEffect);
        }
    }
}

TEST_F(SoundClips, LevelsStayBelowClippingYetAudible) {
    for (const auto& [id, sound] : *sounds_) {
        SCOPED_TRACE(id);
        EXPECT_LE(Peak(*sound.clip), kMaxPeak);
        // The lower bound catches a recipe that has gone almost silent, which the upper bound
        // alone would accept.
        EXPECT_GE(Peak(*sound.clip), 0.2f);
    }
}

TEST_F(SoundClips, EffectsStartAndEndInSilence) {
    for (const auto& [id, sound] : *sounds_) {
        if (sound.record.type == SoundRecord::Type::Music) continue;
        SCOPED_TRACE(id);
        // The flag picks the end: false measures the start of the clip, true its finish. A level
        // above the limit at either would be heard as a click.
        EXPECT_LE(EdgeLevel(*sound.clip, false), kQuietEdge);
        EXPECT_LE(EdgeLevel(*sound.clip, true), kQuietEdge);
    }
}

TEST_F(SoundClips, MusicLoopsWithoutASeam) {
    const platform::AudioClip& music = Clip("music");
    const size_t channels = size_t(music.channels());
    const size_t frames = music.frames();
    for (size_t c = 0; c < channels; ++c) {
        SCOPED_TRACE(c);
        // Read around the loop: frame `frames` is frame 0 again.
        auto at = [&](size_t frame) {
            // Samples are interleaved: in stereo, frame 3 of channel 1 is at 3 * 2 + 1 = 7.
            return double(music.samples()[(frame % frames) * channels + c]) / kFullScale;
        };
        // The size of the second difference, which is zero on a straight line: 0.1, 0.2, 0.3 gives
        // 0, while 0.1, 0.2, 0.1 gives 0.2. The frame must be at least 1, because frame - 1 is
        // unsigned; that is why frame 0 is examined as `frames`.
        auto bend = [&](size_t frame) {
            return std::abs(at(frame - 1) - 2.0 * at(frame) + at(frame + 1));
        };
        // A seam shows as a kink: the curvature across the join must look like any inside.
        double bends = 0.0;
        for (size_t i = 1; i + 1 < frames; ++i) bends += bend(i);
        const double meanBend = bends / double(frames - 2);
        // These two bends are the ones that span the join: the first reads the last two frames and
        // frame 0, the second the last frame and frames 0 and 1. The added 1e-4 keeps the limit
        // usable when the mean is tiny.
        EXPECT_LE(bend(frames - 1), 5.0 * meanBend + 1e-4);
        EXPECT_LE(bend(frames), 5.0 * meanBend + 1e-4);
    }
    // Its very first start comes in from near silence rather than with a click.
    EXPECT_LE(EdgeLevel(music, false), kQuietEdge);
}

TEST_F(SoundClips, ChimesClimbFromGoodToGreatToEx) {
    const double good = SpectralCentroid(Mono(Clip("good")), 44100);
    const double great = SpectralCentroid(Mono(Clip("great")), 44100);
    const double ex = SpectralCentroid(Mono(Clip("ex")), 44100);
    // Each step must be more than 10%: a centroid of 1000 Hz for "good" asks for over 1100 Hz from
    // "great", and that in turn for over 1210 Hz from "ex".
    EXPECT_LT(good * 1.1, great);
    EXPECT_LT(great * 1.1, ex);
    EXPECT_LT(Clip("good").length(), Clip("ex").length());
}

TEST_F(SoundClips, CharacterMatchesTheMoment) {
    std::map<std::string, double> centroid;
    for (const auto& [id, sound] : *sounds_)
        centroid[id] = SpectralCentroid(Mono(*sound.clip), 44100);
    // Low thuds and booms, a higher pick-up, and the clearing brightest of all.
    EXPECT_LT(centroid["block_place"], 400.0);
    EXPECT_LT(centroid["explosion"], 400.0);
    EXPECT_LT(centroid["gameOver"], 400.0);
    EXPECT_GT(centroid["block_selected"], 2.0 * centroid["block_place"]);
    EXPECT_GT(centroid["destroy_square"], 2000.0);
    // Compared with the other clips one by one, leaving out its own entry, which could never be
    // greater than itself.
    for (const auto& [id, value] : centroid) {
        if (id != "destroy_square") {
            EXPECT_GT(centroid["destroy_square"], value) << id;
        }
    }
}

TEST_F(SoundClips, EverySoundDiffersFromEveryOther) {
    struct Features {
        double length, rms, centroid, crossings;
    };
    std::map<std::string, Features> features;
    for (const auto& [id, sound] : *sounds_) {
        const auto mono = Mono(*sound.clip);
        features[id] = {sound.clip->length(), Rms(mono), SpectralCentroid(mono, 44100),
                        ZeroCrossingRate(mono, 44100)};
    }
    // Difference relative to the larger value, so seconds, levels and hertz share one threshold:
    // 2.0 against 1.5 gives 0.25. The 1e-9 avoids dividing zero by zero when both are 0.
    auto apart = [](double a, double b) { return std::abs(a - b) / std::max({a, b, 1e-9}); };
    for (auto a = features.begin(); a != features.end(); ++a) {
        // Starting after `a` visits each pair once and never compares a sound with itself.
        for (auto b = std::next(a); b != features.end(); ++b) {
            const Features& x = a->second;
            const Features& y = b->second;
            const double difference =
                std::max({apart(x.length, y.length), apart(x.rms, y.rms),
                          apart(x.centroid, y.centroid), apart(x.crossings, y.crossings)});
            // The largest of the four differences counts, so two sounds may agree in three
            // features if the fourth is more than 15% apart.
            EXPECT_GT(difference, 0.15) << a->first << " and " << b->first;
        }
    }
}

TEST_F(SoundClips, EveryRecipeGivesTheSameSamplesEachTime) {
    for (const auto& [id, sound] : *sounds_) {
        SCOPED_TRACE(id);
        const auto again = SoundTable::Clip(sound.record);
        // Compares sample contents, not pointers: a recipe drawing on the clock or on unseeded
        // randomness would fail here.
        EXPECT_TRUE(again->samples() == sound.clip->samples());
    }
}

}  // namespace
