#pragma once
// What the machine is: read from the system once, or set by the backend where only it knows.
// Main thread only.
#include <string>
#include <string_view>

#include "platform/services/ScreenInfo.h"

namespace platform {

class DeviceInfo {
  public:
    static const std::string& deviceModel();
    // For example "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)".
    static const std::string& operatingSystem();
    static int systemMemorySize();  // megabytes, 0 when unknown

    static const std::string& graphicsDeviceName();  // "unknown" until the backend says
    static int graphicsMemorySize();                 // megabytes, 0 when unknown
    static void SetGraphicsDevice(std::string name, int memoryMegabytes);

    static const ScreenInfo& screen();
    static void SetScreen(const ScreenInfo& screen);

    // Parsers of the system files, separate so that unusual contents can be checked.
    static std::string ParsePrettyName(std::string_view osRelease);
    static int ParseMemTotalMegabytes(std::string_view meminfo);
};

}  // namespace platform
