/*
 * Cuts standard input into lines from its own buffer, reading more only when no full line is left,
 * and waits on the input and the quit pipe together.
 */
#include "StdinLines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "QuitSignals.h"

bool StdinLines::Next(std::string& line) {
    for (;;) {
        if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        if (ended_ || QuitSignals::Requested()) {
            // A last line without its line break still counts.
            if (buffer_.empty() || QuitSignals::Requested()) return false;
            line = std::move(buffer_);
            buffer_.clear();
            return true;
        }
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {QuitSignals::WakeFd(), POLLIN, 0}};
        // Without a pipe the descriptor is -1, and only standard input is watched.
        const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
        if (::poll(watched, count, -1) < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            continue;
        }
        // Only the pipe woke the wait: a read could block here, so go round to the quit check
        // instead.
        if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}
