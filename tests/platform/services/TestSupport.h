/*
 * Helps tests with HTTP requests, encoded pictures, log lines and environment variables. The two
 * scoped classes undo in their destructors what they changed in process-wide state, so a test that
 * ends early leaves nothing behind. The picture helpers work together: a small known image is
 * encoded in memory, and a test can compare the decoded result with the source.
 */
#pragma once
// Small helpers shared by the tests of this program.
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"

namespace lattix_test {

// Loopback only, whatever proxy the machine is configured with.
inline void UnsetProxies() {
    // Both spellings are cleared, since environment variable names are case-sensitive.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        unsetenv(name);
    }
}

// Polls the way the frame loop does until every request is done, bounded by real time.
inline bool PollUntilDone(platform::HttpClient& client,
                          std::initializer_list<const platform::HttpRequest*> requests) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto allDone = [&] {
        for (const platform::HttpRequest* request : requests) {
            if (!request->IsDone()) return false;
        }
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so that requests finished by the last poll count even if the time is up.
    return allDone();
}

inline std::string EncodePng(const platform::Image& image) {
    std::string bytes;
    // The encoder passes its output to the callback, which appends, so the result is whole however
    // many pieces arrive. The last argument is the row length in bytes: 4 per pixel with no
    // padding, 12 for a width of 3.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return bytes;
}

inline std::string EncodeJpeg(const platform::Image& image) {
    std::string bytes;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            // 95 is the JPEG quality. The format is lossy and has no alpha, so decoded pixels come
            // only close to the source.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &bytes, image.width, image.height, 4, image.rgba.data(), 95);
    return bytes;
}

// Three by two pixels, each one different, so that orientation and channel order show.
inline platform::Image SamplePicture() {
    platform::Image image(3, 2);
    const uint8_t pixels[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 255},   {0, 0, 255, 255},
                                  {10, 20, 30, 40}, {255, 255, 255, 0}, {1, 2, 3, 255}};
    for (int i = 0; i < 6; ++i) {
        // Pixels run row by row, four bytes each: blue of pixel 4, the middle of the lower row,
        // lands at 4 * 4 + 2 = 18.
        for (int c = 0; c < 4; ++c) image.rgba[i * 4 + c] = pixels[i][c];
    }
    return image;
}

// Collects the log lines of one level while it lives.
class LogCapture {
  public:
    explicit LogCapture(platform::LogLevel level) {
        // The sink holds `this`, so the object must not be copied and has to remove the sink
        // before it dies. The lock lets lines arrive from other threads.
        token_ =
            platform::Log::AddSink([this, level](platform::LogLevel at, const std::string& line) {
                if (at != level) return;
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            });
    }
    ~LogCapture() { platform::Log::RemoveSink(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can walk it while more lines arrive.
        return lines_;
    }

  private:
    int token_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Sets or clears an environment variable and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        // Copied into a string, because the pointer from getenv may become invalid once the
        // variable changes. An empty optional means the variable was not set, which differs from
        // set but empty.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) {
            setenv(name_.c_str(), value, 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace lattix_test
