#pragma once
// Hands web and mail addresses to the desktop's opener. The opener runs as a child process
// started without a shell, so nothing in the address is ever interpreted; finished children are
// reaped without waiting on them. Main thread only.
#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
  public:
    // True when the opener was started; false for a refused scheme or a failed start.
    static bool Open(std::string_view url);
    // Reaps openers that have exited; Open does this too, the frame loop may call it per frame.
    static void Poll();
    // Openers started and not yet reaped.
    static size_t pendingChildren();

    // "xdg-open" by default, looked up in PATH.
    static void SetProgram(std::string program);
    static const std::string& program();

    static bool IsAllowedUrl(std::string_view url);
};

}  // namespace platform
