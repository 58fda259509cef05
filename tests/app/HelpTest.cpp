// The program's own pages: --help shows every option and every setting a game registers, each on
// a line of its own; --version names the version.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/LattixProcess.h"
#include "game/support/GameFixture.h"
#include "platform/services/ApplicationInfo.h"
#include "platform/services/Settings.h"

using namespace lattix::testing;

namespace {

class HelpTest : public GameFixture {
  protected:
    // The standard output of a run with these arguments.
    std::string Output(const std::vector<std::string>& args, int& exitCode) {
        const std::filesystem::path file = temp_.path() / "stdout.txt";
        exitCode = RunLattix(args, temp_.path(), file);
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The line of `text` that begins with `start`, or "".
    static std::string LineStarting(const std::string& text, const std::string& start) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(start, 0) == 0) return line;
        }
        return "";
    }
};

TEST_F(HelpTest, ListsEverySettingTheGameRegistersWithItsMeaning) {
    Launch();  // the real scene: every component registers what it reads
    const auto registered = platform::Settings::Instance().Registered();
    ASSERT_FALSE(registered.empty());
    int code = -1;
    const std::string help = Output({"--help"}, code);
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    for (const auto& entry : registered) {
        const std::string line = LineStarting(help, "  " + entry.key + " ");
        EXPECT_NE(line.find(entry.description + " (default "), std::string::npos) << entry.key;
    }
}

TEST_F(HelpTest, EveryOptionOfTheUsageHasALineOfItsOwn) {
    int code = -1;
    const std::string help = Output({"-h"}, code);
    EXPECT_EQ(code, 0);
    const size_t options = help.find("\nOptions:\n");
    ASSERT_NE(options, std::string::npos);
    const std::string usage = help.substr(0, options);
    std::set<std::string> named;
    const std::regex option("--[a-z-]+");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
        named.insert(it->str());
    }
    ASSERT_FALSE(named.empty());
    const std::string list = help.substr(options);
    for (const std::string& name : named) {
        const bool own = !LineStarting(list, "  " + name + " ").empty() ||
                         !LineStarting(list, "  -h, " + name + " ").empty();
        EXPECT_TRUE(own) << name;
    }
}

TEST_F(HelpTest, VersionNamesTheProgramAndItsVersion) {
    int code = -1;
    EXPECT_EQ(Output({"--version"}, code),
              "lattix " + std::string(platform::ApplicationInfo::version()) + "\n");
    EXPECT_EQ(code, 0);
}

}  // namespace
