/*
 * Checks how a setting gets its value from three layers: the registered default, then the JSON
 * file, then a KEY=VALUE override, each beating the one before. The default also fixes the type,
 * so a value that does not fit is dropped with a warning and the next lower layer counts. File and
 * overrides may arrive before a key is registered; they are kept until then, and WarnUnknownKeys
 * reports those whose key was never registered. The fixture gives each test its own settings file
 * path and a log to count lines in.
 */
#include "platform/services/Settings.h"

#include <gtest/gtest.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::LogCapture;
using testing::TempFolder;

class SettingsTest : public ::testing::Test {
  protected:
    // Only sets the path; no file exists until WriteFile is called, which the missing-file test
    // relies on.
    SettingsTest() { settings_.SetFilePath(folder_ / "settings.json"); }

    // A failed ASSERT leaves just this helper, not the calling test, though the test is still
    // marked as failed.
    void WriteFile(const std::string& text) {
        ASSERT_TRUE(AtomicFile::Write(folder_ / "settings.json", text));
    }

    TempFolder folder_;
    Settings settings_;
    LogCapture log_;
};

TEST_F(SettingsTest, DefaultThenFileThenCommandLine) {
    struct Case {
        const char* name;
        json defaultValue;
        std::optional<std::string> file;      // the value's JSON text in settings.json
        std::optional<std::string> override;  // the text after "key="
        json expected;
    };
    // The default's type decides how an override is read: 123 stays text for a text setting, while
    // 7 becomes a number for a numeric one. The quoted case has a second "=" in its value, so the
    // split must happen at the first.
    const Case cases[] = {
        {"default", 3, std::nullopt, std::nullopt, 3},
        {"file over default", 3, "5", std::nullopt, 5},
        {"--set over file", 3, "5", "7", 7},
        {"--set over default", 3, std::nullopt, "7", 7},
        {"bare word is text", "en", std::nullopt, "fr", "fr"},
        {"number for a text setting is text", "en", std::nullopt, "123", "123"},
        {"quoted text", "en", std::nullopt, "\"a=b c\"", "a=b c"},
        {"boolean", false, "false", "true", true},
        {"whole number for a float", 0.5, "2", std::nullopt, 2},
        {"array", json::array({1}), "[1,2]", "[3]", json::array({3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, since the key and its override would carry over from the
        // case before.
        Settings settings;
        settings.SetFilePath(folder_ / "settings.json");
        // The case's text goes in unchanged, so 5 gives {"key":5}. Without a file value an empty
        // object is written, which replaces the previous case's file.
        WriteFile(c.file ? "{\"key\":" + *c.file + "}" : "{}");
        settings.Register("key", c.defaultValue, "a setting");
        EXPECT_TRUE(settings.LoadFile());
        if (c.override) {
            EXPECT_TRUE(settings.ApplyOverride("key=" + *c.override));
        }
        EXPECT_EQ(settings.Get("key"), c.expected);
    }
    EXPECT_EQ(log_.Size(), 0u);
}

TEST_F(SettingsTest, ValuesGivenBeforeTheKeyIsRegisteredApplyOnceItIs) {
    WriteFile(R"({"ads.fail_loads":true,"volume":0.25})");
    ASSERT_TRUE(settings_.LoadFile());
    // Both layers now hold a volume, 0.25 and 0.75, while no default is known yet. Registering
    // must pick the override, not the default 1.0 or the file's number.
    ASSERT_TRUE(settings_.ApplyOverride("volume=0.75"));

    settings_.Register("ads.fail_loads", false, "Rewarded video loads fail");
    settings_.Register("volume", 1.0, "Master volume");
    EXPECT_TRUE(settings_.GetBool("ads.fail_loads"));
    EXPECT_EQ(settings_.GetFloat("volume"), 0.75f);
    ASSERT_EQ(settings_.Registered().size(), 2u);
    EXPECT_EQ(settings_.Registered()[0].description, "Rewarded video loads fail");
}

TEST_F(SettingsTest, AValueOfTheWrongTypeIsIgnoredWithAWarningNamingTheKey) {
    WriteFile(R"({"count":"many","name":"file","flag":true})");
    settings_.Register("count", 4, "");
    settings_.Register("name", "default", "");
    settings_.Register("flag", false, "");
    ASSERT_TRUE(settings_.LoadFile());
    EXPECT_EQ(settings_.GetInt("count"), 4);
    // The warning names the key, the source of the bad value and what is used in its place.
    EXPECT_EQ(log_.Count(LogLevel::Warning, {"\"count\"", "settings.json", "the default"}), 1);

    // The file gave true and the default is false, so reading true shows that a bad override falls
    // back to the file and not all the way down.
    settings_.ApplyOverride("flag=maybe");
    EXPECT_TRUE(settings_.GetBool("flag"));
    EXPECT_EQ(log_.Count(LogLevel::Warning, {"\"flag\"", "--set", "settings file"}), 1);

    // A fraction does not fit a whole-number setting and is refused, not rounded. The file's
    // "many" was refused as well, so the default 4 remains.
    settings_.ApplyOverride("count=2.5");
    EXPECT_EQ(settings_.GetInt("count"), 4);
    EXPECT_EQ(log_.Count(LogLevel::Warning, {"\"count\"", "--set"}), 1);
    EXPECT_EQ(settings_.GetString("name"), "file");
}

TEST_F(SettingsTest, AFileThatIsNotAJsonObjectIsIgnoredWithAWarning) {
    settings_.Register("level", 1, "");
    // An unfinished object, an array around an object, text that is not JSON, and an empty file.
    // The first has a readable level of 2, but nothing is taken from a file that fails as a whole.
    for (const char* text : {"{\"level\": 2", "[{\"level\":2}]", "level=2", ""}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        EXPECT_FALSE(settings_.LoadFile());
        EXPECT_EQ(settings_.GetInt("level"), 1);
    }
    // One warning for each of the four texts, each naming the full path.
    EXPECT_EQ(log_.Count(LogLevel::Warning, {(folder_ / "settings.json").string()}), 4);

    // A rejected file does not stop overrides from working.
    ASSERT_TRUE(settings_.ApplyOverride("level=3"));
    EXPECT_EQ(settings_.GetInt("level"), 3);
}

TEST_F(SettingsTest, AMissingFileIsNoError) {
    settings_.Register("level", 1, "");
    EXPECT_TRUE(settings_.LoadFile());
    EXPECT_EQ(settings_.GetInt("level"), 1);
    EXPECT_EQ(log_.Size(), 0u);
}

TEST_F(SettingsTest, MalformedOverridesAndUnknownKeysAreReported) {
    // No "=", an empty key, and nothing at all: each lacks a part of KEY=VALUE.
    for (const char* text : {"novalue", "=5", ""}) {
        EXPECT_FALSE(settings_.ApplyOverride(text)) << text;
    }
    EXPECT_EQ(log_.Count(LogLevel::Warning, {"KEY=VALUE"}), 3);

    EXPECT_TRUE(settings_.Get("never.registered").is_null());
    EXPECT_EQ(log_.Count(LogLevel::Warning, {"\"never.registered\""}), 1);

    settings_.Register("text", "a", "");
    // The key is registered, but as text. Reading it as a number gives 0 and logs an error,
    // whereas an unregistered key gives null and a warning.
    EXPECT_EQ(settings_.GetInt("text"), 0);
    EXPECT_EQ(log_.Count(LogLevel::Error, {"\"text\""}), 1);
}

TEST_F(SettingsTest, AKeyNothingRegisteredIsNamedWithTheNearestKnownKey) {
    struct Case {
        const char* name;
        std::optional<std::string> file;      // settings.json
        std::optional<std::string> override;  // a --set
        std::string expected;                 // the warning, without its "Settings: " start
    };
    // The first suggestion stays within the "rank" area, the second is one letter away, and the
    // third shows that a key is still suggested when no area matches.
    const Case cases[] = {
        {"file key of a known area", R"({"rank.base_url":"http://127.0.0.1:8080"})", std::nullopt,
         R"("rank.base_url" in FILE is not a known key; the nearest is "rank.server")"},
        {"--set with a spelling slip", std::nullopt, "ads.stub_behavior=nofill",
         R"("ads.stub_behavior" from --set is not a known key; the nearest is "ads.stub_behaviour")"},
        {"an area of its own", std::nullopt, "debug.frames=3",
         R"("debug.frames" from --set is not a known key; the nearest is "rank.server")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.SetFilePath(folder_ / "settings.json");
        WriteFile(c.file.value_or("{}"));
        for (const char* key : {"rank.server", "sdk.app_id", "sdk.store_url", "ads.stub_behaviour",
                                "ads.stub_load_seconds"}) {
            settings.Register(key, "", "");
        }
        settings.LoadFile();
        if (c.override) settings.ApplyOverride(*c.override);
        // Starts after loading and overriding, so the counts below cover WarnUnknownKeys alone.
        LogCapture log;
        settings.WarnUnknownKeys();
        std::string expected = c.expected;
        // The temporary folder's name is known only at run time, so the table holds FILE in its
        // place.
        if (const size_t at = expected.find("FILE"); at != std::string::npos)
            expected.replace(at, 4, (folder_ / "settings.json").string());
        EXPECT_EQ(log.Count(LogLevel::Warning, {"Settings: " + expected}), 1);
        EXPECT_EQ(log.Size(), 1u);
    }
}

TEST_F(SettingsTest, RegisteredKeysAndKeysNobodyGaveRaiseNoWarning) {
    WriteFile(R"({"level":2})");
    settings_.Register("level", 1, "");
    // Has no entry in the file, and "level" has no override; neither gap may raise a warning.
    settings_.Register("name", "a", "");
    settings_.LoadFile();
    settings_.ApplyOverride("name=b");
    settings_.WarnUnknownKeys();
    EXPECT_EQ(log_.Size(), 0u);
}

}  // namespace
}  // namespace platform
