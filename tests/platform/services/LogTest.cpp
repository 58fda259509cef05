/*
 * Checks that text from outside cannot break the log's one-line-per-message form. A table of cases
 * tests Escape alone, and a second test sends one message through Log::Error and compares what a
 * sink receives with what the log file holds.
 */
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"

namespace {

using platform::Log::Escape;

struct EscapeCase {
    // Becomes part of the test name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    std::string written;
};

class LogEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapeTest, OutsideTextIsWrittenOnOneLineWithoutControlCharacters) {
    EXPECT_EQ(Escape(GetParam().text), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LogEscapeTest,
    ::testing::Values(
        EscapeCase{"PlainTextStays", "Downloading app icon: com.quillon.game from https://x/i.png",
                   "Downloading app icon: com.quillon.game from https://x/i.png"},
        EscapeCase{"ALineBreakCannotForgeALine", "app\n[error] forged", "app\\n[error] forged"},
        EscapeCase{"CarriageReturnAndTab", "a\r\nb\tc", "a\\r\\nb\\tc"},
        EscapeCase{"TerminalEscapeSequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        EscapeCase{"NulBellAndDelete", std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7f"},
        EscapeCase{"ControlsOfTheSecondRange",
                   "\xc2\x9b"
                   "31m and \xc2\x85",
                   "\\u009b31m and \\u0085"},
        EscapeCase{"BytesThatAreNotUtf8", "\x9b\xff\xc3(", "\\x9b\\xff\\xc3("},
        EscapeCase{"OverlongAndSurrogateForms", "\xc0\x8a \xed\xa0\x80",
                   "\\xc0\\x8a \\xed\\xa0\\x80"},
        EscapeCase{"OtherScriptsStay", "Grüße, 日本語, 🎮", "Grüße, 日本語, 🎮"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, EveryOutputGetsTheEscapedLine) {
    platform::testing::TempFolder folder;
    platform::testing::LogCapture capture;
    std::vector<std::string> lines;
    const int token = platform::Log::AddSink(
        [&lines](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    platform::Log::OpenFile(folder.path());
    platform::Log::Error("Downloading app icon: x\n[error] forged from y");
    // Closed before the file is read back, so that the whole line is there.
    platform::Log::CloseFile();
    // The sink refers to the local `lines` and must not outlive it.
    platform::Log::RemoveSink(token);

    // A sink gets the level as an argument, so its line has no prefix; the file's line starts with
    // "[error] ".
    EXPECT_EQ(lines, std::vector<std::string>{"Downloading app icon: x\\n[error] forged from y"});
    std::ifstream file(folder / "lattix.log");
    std::vector<std::string> written;
    for (std::string line; std::getline(file, line);) written.push_back(line);
    EXPECT_EQ(written,
              std::vector<std::string>{"[error] Downloading app icon: x\\n[error] forged from y"});
}

}  // namespace
