#pragma once
// The hidden test mode for demonstrations: while it is on, the touch markers of the scene show.
// It is switched by a secret gesture: an anchor tap, then four taps each more than 200 px from the
// anchor in one of the four directions (see docs/test-mode.md). It starts off at every launch.
#include <array>
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Math.h"

class TestModeManager : public Quillon::Common::SingletonComponent<TestModeManager> {
  public:
    // Direction codes of a tap relative to the anchor.
    static constexpr int kAnchor = 0;
    static constexpr int kRight = 1;
    static constexpr int kUp = 2;
    static constexpr int kLeft = 3;
    static constexpr int kDown = 4;
    // Screen pixels a tap must be off the anchor along its direction, and at most across it.
    static constexpr float kReach = 200;

    bool affectTouchVisualizers = true;
    std::vector<int> positionCodes;
    platform::Vector3 startPoint;
    // Clockwise from the right switches on; anticlockwise from the left switches off.
    std::array<int, 4> switchOnSequence{kRight, kDown, kLeft, kUp};
    std::array<int, 4> switchOffSequence{kLeft, kDown, kRight, kUp};

    bool TestModeOn() const { return testModeOn; }
    void SwitchTestMode(bool value);
    // The code of a tap at `screenPoint`; with no gesture under way it becomes the anchor.
    int GetPositionCode(platform::Vector3 screenPoint);
    // One tap of the gesture (the frame's pointer went down there).
    void OnTap(platform::Vector3 screenPoint);

    void Start() override;
    void Update() override;

  private:
    bool Matches(const std::array<int, 4>& sequence) const;

    bool testModeOn = false;
};
