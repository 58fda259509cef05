#pragma once
// Requests to the running application that the frame loop carries out.
namespace platform {

class Application {
  public:
    // The frame loop ends after the current frame once this is set.
    static void Quit();
    static bool IsQuitRequested();
    // For a loop that runs again in the same process (tests, automation).
    static void ClearQuitRequest();
};

}  // namespace platform
