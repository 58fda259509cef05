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

    // The SDK's dialogs lie above every popup and close on the back key by themselves. While the
    // check answers true (one of them is open, or the key just closed one) the screen manager
    // leaves the key alone, whichever of the two sees it first. An empty check uninstalls.
    using BackKeyCheck = std::function<bool()>;
    static void SetBackKeyTaken(BackKeyCheck taken);
    static bool IsBackKeyTaken();
};

}  // namespace Quillon::Common
