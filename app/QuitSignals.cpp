/*
 * Records SIGTERM or SIGINT in a process-wide flag and writes a byte to a pipe, so both a polling
 * loop and a blocked wait can notice it.
 */
#include "QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t received = 0;
int wake[2] = {-1, -1};

extern "C" void OnQuitSignal(int signal) {
    received = signal;
    if (wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake[1], &byte, 1);
    }
}

}  // namespace

void QuitSignals::Install() {
    // Non-blocking, so a full pipe cannot stall the handler. A second call keeps the pipe already
    // open.
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() {
    return received != 0;
}

int QuitSignals::Signal() {
    return received;
}

int QuitSignals::WakeFd() {
    return wake[0];
}
