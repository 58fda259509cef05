/*
 * Checks the values a game can ask about itself and its machine, the quit flag, and the two
 * parsers that read system text. The identifier, quit request and graphics device are static state
 * shared by the whole process, so each test that changes one puts it back before it ends. The
 * parser tests pass their text in directly, while the machine test depends on its host and passes
 * only on Linux.
 */
#include "platform/services/ApplicationInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/Application.h"
#include "platform/services/DeviceInfo.h"

namespace {

using platform::ApplicationInfo;
using platform::DeviceInfo;
using ::testing::HasSubstr;

TEST(ApplicationInfoTest, DescribesTheGame) {
    EXPECT_EQ(ApplicationInfo::productName(), "Lattix");
    EXPECT_EQ(ApplicationInfo::identifier(), "com.quillon.lattix");
    ApplicationInfo::SetIdentifier("com.example.other");
    EXPECT_EQ(ApplicationInfo::identifier(), "com.example.other");
    // Without this, a repeated run in the same process would fail the default identifier check
    // above.
    ApplicationInfo::SetIdentifier(std::string(ApplicationInfo::kDefaultIdentifier));
    // MatchesRegex must match the whole string, so a suffix such as "1.2.3-beta" would fail.
    EXPECT_THAT(std::string(ApplicationInfo::version()),
                ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
    EXPECT_EQ(ApplicationInfo::platformName(), "Linux");
}

TEST(ApplicationInfoTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(platform::Application::IsQuitRequested());
    platform::Application::Quit();
    EXPECT_TRUE(platform::Application::IsQuitRequested());
    platform::Application::ClearQuitRequest();
    EXPECT_FALSE(platform::Application::IsQuitRequested());
}

TEST(DeviceInfoTest, ReadsThisMachine) {
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_THAT(DeviceInfo::operatingSystem(), HasSubstr("Linux"));
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
}

TEST(DeviceInfoTest, PrettyNameIsUnquoted) {
    struct Case {
        const char* osRelease;
        const char* pretty;
    };
    // NAME alone must not be taken for PRETTY_NAME; the carriage return is dropped, escaped quotes
    // are unescaped, and a missing key gives an empty string.
    for (const Case& c : {
             Case{"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
                  "Debian GNU/Linux 12 (bookworm)"},
             Case{"PRETTY_NAME='Single Quoted'\n", "Single Quoted"},
             Case{"PRETTY_NAME=Bare\r\n", "Bare"},
             Case{"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
             Case{"NAME=Nothing\n", ""},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.osRelease);
        EXPECT_EQ(DeviceInfo::ParsePrettyName(c.osRelease), c.pretty);
    }
}

TEST(DeviceInfoTest, MemoryTotalIsReadInMegabytes) {
    // 16318708 / 1024 is about 15936.2, reported as 15936.
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes("MemTotal:       16318708 kB\nMemFree: 1 kB\n"),
              15936);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes("MemFree: 1 kB\n"), 0);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes("MemTotal: lots\n"), 0);
}

TEST(DeviceInfoTest, GraphicsDeviceIsUnknownUntilTheBackendSays) {
    EXPECT_EQ(DeviceInfo::graphicsDeviceName(), "unknown");
    EXPECT_EQ(DeviceInfo::graphicsMemorySize(), 0);
    DeviceInfo::SetGraphicsDevice("Test GPU", 512);
    EXPECT_EQ(DeviceInfo::graphicsDeviceName(), "Test GPU");
    // An empty name brings back "unknown", which also restores the state the first checks need.
    DeviceInfo::SetGraphicsDevice("", 0);
    EXPECT_EQ(DeviceInfo::graphicsDeviceName(), "unknown");
}

}  // namespace
