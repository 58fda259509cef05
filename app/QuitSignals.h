#pragma once
// SIGTERM and SIGINT as the platform's request to quit, for the headless run (a window gets them
// from its backend as a close). The handler only sets a flag and wakes a pipe; the frame loop
// reads the flag and ends the run as a quit, so the saves are written, and a wait for the next
// line of a script on standard input watches the pipe beside it.
class QuitSignals {
  public:
    static void Install();
    static bool Requested();
    // The signal that asked, for the log.
    static int Signal();
    // Readable once a signal came; -1 before Install().
    static int WakeFd();
};
