#pragma once
// Frame time, as the frame loop sets it. Game time is scaled by timeScale; real time is not.
#include <cstdint>

namespace platform {

struct TimeState {
    double time = 0;                  // scaled game time
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // real clock
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inEndOfFrame = false;
};

class Time {
public:
    static float deltaTime();  // the fixed step's length inside FixedUpdate
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static bool inEndOfFrame();

    // The frame loop binds the state of the world it runs.
    static void Bind(TimeState* state);
    static TimeState* state();
};

}  // namespace platform
