#pragma once
// What the application is and the language the system asks for. Main thread only.
#include <string>
#include <string_view>

#include "platform/services/SystemLanguage.h"

namespace platform {

class ApplicationInfo {
  public:
    static constexpr std::string_view kDefaultIdentifier = "com.quillon.lattix";

    static std::string_view productName();  // "Lattix"
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static std::string_view version();
    static std::string_view platformName();  // "Linux"
    // A computer with a keyboard (the back key is Escape), not a phone.
    static bool isDesktop();
    // From LC_ALL, else LC_MESSAGES, else LANG; English when none is set.
    static SystemLanguage systemLanguage();
};

}  // namespace platform
