/*
 * Runs the URL opener against a shell script that records the arguments it was started with, so
 * the tests can compare what really reached another process. SetUp writes the script and installs
 * it as the opener program; a test opens an address and reads the record back through
 * WaitForRecord. The program and the count of pending children are static state of UrlOpener, so
 * TearDown first waits for the children and then puts the previous program back.
 */
#include "platform/services/UrlOpener.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/TempDir.h"
#include "platform/services/TestSupport.h"

namespace {

using namespace std::chrono_literals;
using lattix_test::LogCapture;
using platform::LogLevel;
using platform::UrlOpener;
using ::testing::HasSubstr;

// Stands in for the desktop opener: writes its argument count and arguments, one per line.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record_ = temp_.path() / "argv.txt";
        const auto script = temp_.path() / "opener.sh";
        temp_.Write("opener.sh",
                    "#!/bin/sh\n"
                    "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                    "done; } > '" +
                        record_.string() + ".tmp' && mv '" + record_.string() + ".tmp' '" +
                        record_.string() + "'\n");
        // The file is started as a program, so it needs the execute bit.
        chmod(script.c_str(), 0700);
        previous_ = UrlOpener::program();
        UrlOpener::SetProgram(script.string());
    }

    void TearDown() override {
        // The children run a script inside temp_, which is destroyed after TearDown, so they get
        // time to finish first.
        WaitForChildren();
        UrlOpener::SetProgram(previous_);
    }

    // The opener's record once it has written it (bounded: it is a real process).
    std::string WaitForRecord() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2ms);
        }
        // After a timeout there is no file to open and the result is an empty string, so the
        // caller's comparison fails instead of hanging.
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        // Without this, the next address in a loop would find the old record at once.
        std::filesystem::remove(record_);
        return text.str();
    }

    void WaitForChildren() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (UrlOpener::pendingChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
            UrlOpener::Poll();
            std::this_thread::sleep_for(2ms);
        }
    }

    lattix_test::TempDir temp_;
    std::filesystem::path record_;
    std::string previous_;
};

TEST_F(UrlOpenerTest, WebAndMailAddressesReachTheOpenerAsOneArgument) {
    for (const char* url : {
             "https://127.0.0.1/store?id=com.quillon.lattix",
             "http://127.0.0.1/a b?q=$(touch pwned)&x=`id`;echo 'quoted' \"double\" | cat",
             "HTTPS://127.0.0.1/",
             "mailto:support@example.com?subject=Hi%20there&body=Line%0D%0A",
         }) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(UrlOpener::Open(url));
        EXPECT_EQ(WaitForRecord(), "1\n" + std::string(url) + "\n");
    }
    // A shell that expanded the second address would have run its touch command.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(UrlOpenerTest, FinishedOpenersAreReaped) {
    ASSERT_TRUE(UrlOpener::Open("https://127.0.0.1/"));
    // The record proves that the script did its work, not that its process has been collected,
    // hence the second wait.
    WaitForRecord();
    WaitForChildren();
    EXPECT_EQ(UrlOpener::pendingChildren(), 0u);
}

TEST_F(UrlOpenerTest, OtherSchemesAreRefusedWithAWarning) {
    // These include near misses: httpx starts with an allowed scheme, and mailto lacks its colon.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/",
                            "httpx://127.0.0.1/", "--help", "mailto", ""}) {
        SCOPED_TRACE(url);
        LogCapture warnings(LogLevel::Warning);
        EXPECT_FALSE(UrlOpener::Open(url));
        EXPECT_EQ(UrlOpener::pendingChildren(), 0u);
        EXPECT_THAT(warnings.lines(),
                    ::testing::ElementsAre(HasSubstr("only http, https and mailto are allowed")));
    }
    EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(UrlOpenerTest, MissingOpenerIsReportedAsAnError) {
    UrlOpener::SetProgram((temp_.path() / "no-such-opener").string());
    LogCapture errors(LogLevel::Error);
    EXPECT_FALSE(UrlOpener::Open("https://127.0.0.1/"));
    EXPECT_THAT(errors.lines(), ::testing::ElementsAre(HasSubstr("could not be started")));
}

}  // namespace
