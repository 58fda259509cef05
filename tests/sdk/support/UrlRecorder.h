#pragma once
// Stands in for the desktop's URL opener while it lives: every address the game opens is written
// by a real child process to a file of its own, and read back here.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/TempDir.h"
#include "platform/services/UrlOpener.h"

namespace sdktest {

class UrlRecorder {
  public:
    UrlRecorder() {
        const auto script = temp_.path() / "opener.sh";
        temp_.Write("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + temp_.path().string() +
                                     "/url.'$$.tmp && mv '" + temp_.path().string() +
                                     "/url.'$$.tmp '" + temp_.path().string() + "/url.'$$\n");
        chmod(script.c_str(), 0700);
        previous_ = platform::UrlOpener::program();
        platform::UrlOpener::SetProgram(script.string());
    }
    ~UrlRecorder() {
        WaitForOpeners();
        platform::UrlOpener::SetProgram(previous_);
    }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    // Every address opened so far, once the openers have finished (bounded: they are real
    // processes), in no particular order.
    std::vector<std::string> Opened() {
        WaitForOpeners();
        std::vector<std::string> urls;
        for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("url.", 0) != 0 || name.ends_with(".tmp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            urls.push_back(text.str());
        }
        std::sort(urls.begin(), urls.end());
        return urls;
    }

  private:
    void WaitForOpeners() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (platform::UrlOpener::pendingChildren() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            platform::UrlOpener::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    lattix_test::TempDir temp_;
    std::string previous_;
};

}  // namespace sdktest
