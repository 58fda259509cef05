// `lattix --record` and `lattix --replay` as a player runs them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/scene/automation/ReplayFixture.h"

// POSIX leaves this declaration to the program. It is passed on so that the game runs with the
// environment of the test.
extern char** environ;

using lattix::testing::ReplayFixture;
using json = nlohmann::ordered_json;

namespace {

// Starts the built game as a child process and keeps its exit code and output, so that the command
// line and exit codes are tested along with the replay itself.
class ReplayProcessTest : public ReplayFixture {
  protected:
    struct Run {
        // Stays -1 when the process cannot be started or is ended by a signal, which no normal
        // exit code can equal.
        int code = -1;
        std::string out, err;
    };

    // The game executable with these arguments, its output kept.
    Run Lattix(std::vector<std::string> args, bool loopback = true) {
        // The replay runs pass false, which leaves --replay and its file as the only arguments.
        if (loopback) {
            for (const std::string& s : LoopbackOnly()) args.insert(args.end(), {"--set", s});
        }
        args.insert(args.begin(), (std::filesystem::path(LATTIX_BINARY_DIR) / "lattix").string());
        // These pointers lead into the strings of args, so args must not change from here until
        // the process is started. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = (temp_ / "out.txt").string(), err = (temp_ / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to files rather than pipes, so the child cannot block on a full pipe while
        // the test waits for it. Truncating drops the output of an earlier run in the same folder.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        Run run;
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // The files are read only after the child has ended, when its output is complete.
            waitpid(pid, &status, 0);
            run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = Text(out);
        run.err = Text(err);
        return run;
    }
    // Gives an empty string when the file cannot be opened.
    static std::string Text(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ReplayProcessTest, RecordedScriptReplaysAndAChangedOneStopsWithCodeOne) {
    // Has to come before the game starts, as it writes the preferences into the data folder that
    // the child is given.
    TutorialDone();
    {
        std::ofstream script(temp_ / "play.lattix");
        script << "start classic\nwait 0.3\nautoplay 5\nwait 1\n";
    }
    const std::string file = (temp_ / "game.replay").string();
    const Run recorded =
        Lattix({"--headless", "--script", (temp_ / "play.lattix").string(), "--data-dir",
                temp_.path().string(), "--seed", "17", "--record", file});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const std::string text = Text(file);
    const ReplayCheck end = EndOf(text);

    const Run replayed = Lattix({"--replay", file}, false);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.out, "frames " + std::to_string(end.frame) + " hash " +
                                ReplayFile::HashText(end.hash) + "\n");

    // The first press goes nowhere: the first placement never happens.
    std::vector<std::string> lines = Lines(text);
    int64_t frame = 0, pressFrame = 0;
    for (size_t i = 1; i < lines.size() && !pressFrame; ++i) {
        json j = json::parse(lines[i]);
        // Check lines have no time step and do not count as frames.
        if (!j.contains("dt")) continue;
        ++frame;
        for (auto& e : j["events"]) {
            if (e["t"] == "down") {
                e["t"] = "move";
                pressFrame = frame;
                // The parsed object is a copy, so the changed event has to be written back into
                // its line.
                lines[i] = j.dump();
                break;
            }
        }
    }
    ASSERT_GT(pressFrame, 0);
    {
        std::ofstream changed(file, std::ios::trunc);
        changed << Join(lines);
    }
    const Run stopped = Lattix({"--replay", file}, false);
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.err.find("state differs at frame "), std::string::npos) << stopped.err;
}

TEST_F(ReplayProcessTest, ReplayRunsAloneAndNeedsAReadableFile) {
    // Code 2 stands for a run that could not be done at all, unlike code 1 above for a replay
    // whose state differs.
    EXPECT_EQ(Lattix({"--replay", (temp_ / "missing.replay").string()}, false).code, 2);
    EXPECT_EQ(Lattix({"--replay", "x.replay", "--script", "y.lattix"}, false).code, 2);
    EXPECT_EQ(
        Lattix({"--headless", "--frames", "1", "--record", (temp_ / "no" / "dir" / "f").string()})
            .code,
        2);
}

}  // namespace
