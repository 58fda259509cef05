#pragma once
// SIGTERM and SIGINT as the platform's request to quit, for the headless run (a window gets them
// from its backend as a close). The handler only sets a flag; the frame loop reads it and ends
// the run as a quit, so the saves are written.
class QuitSignals {
  public:
    static void Install();
    static bool Requested();
    // The signal that asked, for the log.
    static int Signal();
};
