#include "QuitSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) {
    received = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for the next line of a script on standard input ends, and with it
    // the script, instead of holding the quit back until a line comes.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() {
    return received != 0;
}

int QuitSignals::Signal() {
    return received;
}
