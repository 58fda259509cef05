/*
 * Keeps two process-wide callbacks, the exit prompt's handler and the back-key check, each in a
 * function-local static that is created empty on first use, so installing one does not depend on
 * the order of static initialization.
 */
#include "common/framework/ExitPrompt.h"

#include <utility>

#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {
ExitPrompt::Handler& InstalledHandler() {
    static ExitPrompt::Handler handler;
    return handler;
}
ExitPrompt::BackKeyCheck& InstalledBackKeyCheck() {
    static ExitPrompt::BackKeyCheck check;
    return check;
}
}  // namespace

void ExitPrompt::SetHandler(Handler handler) {
    InstalledHandler() = std::move(handler);
}

bool ExitPrompt::HasHandler() {
    return static_cast<bool>(InstalledHandler());
}

void ExitPrompt::SetBackKeyTaken(BackKeyCheck taken) {
    InstalledBackKeyCheck() = std::move(taken);
}

bool ExitPrompt::IsBackKeyTaken() {
    const BackKeyCheck& check = InstalledBackKeyCheck();
    // An empty check counts as not taken; calling an empty std::function would throw.
    return check && check();
}

void ExitPrompt::Request() {
    // A copy: the handler may replace itself.
    const Handler handler = InstalledHandler();
    if (!handler) {
        platform::Log::Warning("SdkManager is not available: no exit prompt");
        return;
    }
    handler();
}

}  // namespace Quillon::Common
