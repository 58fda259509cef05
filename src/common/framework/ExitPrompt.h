#pragma once
// The way from the back key to the exit prompt. The prompt belongs to the SDK layer, which sits
// above this library, so the SDK installs its handler here when it starts instead of being
// included from below.
#include <functional>

namespace Quillon::Common {

class ExitPrompt {
  public:
    using Handler = std::function<void()>;

    // An empty handler uninstalls.
    static void SetHandler(Handler handler);
    static bool HasHandler();
    // Opens the exit prompt; without a handler it only logs a warning.
    static void Request();
};

}  // namespace Quillon::Common
