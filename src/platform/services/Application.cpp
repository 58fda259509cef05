#include "platform/services/Application.h"

#include <atomic>

namespace platform {
namespace {

// Atomic because SDK stand-ins may ask to quit from their own threads.
std::atomic<bool>& quitRequested() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

void Application::Quit() {
    quitRequested() = true;
}

bool Application::IsQuitRequested() {
    return quitRequested();
}

void Application::ClearQuitRequest() {
    quitRequested() = false;
}

}  // namespace platform
