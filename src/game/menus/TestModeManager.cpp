/*
 * Collects taps into a list of direction codes and switches the test mode when a full gesture
 * matches. Update() passes on new touches, GetPositionCode() classifies each against startPoint,
 * and OnTap() stores the code and compares once five are there. The list and startPoint belong
 * together: the first entry is the anchor tapped at startPoint.
 */
#include "game/menus/TestModeManager.h"

#include <cmath>

#include "common/presentation/TouchVisualizer.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

void TestModeManager::Start() {
    testModeOn = false;
}

void TestModeManager::Update() {
    if (platform::Input::touchCount() == 0) return;
    const platform::Touch touch = platform::Input::GetTouch(0);
    // Only the first touch counts, and only as it begins, so a held finger is one tap.
    if (touch.phase == platform::TouchPhase::Began) OnTap({touch.position.x, touch.position.y, 0});
}

int TestModeManager::GetPositionCode(platform::Vector3 screenPoint) {
    if (positionCodes.empty()) {
        startPoint = screenPoint;
        return kAnchor;
    }
    const float dx = screenPoint.x - startPoint.x;
    const float dy = screenPoint.y - startPoint.y;
    // With the anchor at (500, 500), a tap at (750, 520) has dx 250 and dy 20 and is right. A tap
    // at (750, 750) is too far off on both axes and becomes the new anchor.
    if (dx > kReach && std::abs(dy) < kReach) return kRight;
    if (std::abs(dx) < kReach && dy > kReach) return kUp;
    if (dx < -kReach && std::abs(dy) < kReach) return kLeft;
    if (std::abs(dx) < kReach && dy < -kReach) return kDown;
    // No direction: this tap starts a new gesture.
    startPoint = screenPoint;
    return kAnchor;
}

void TestModeManager::OnTap(platform::Vector3 screenPoint) {
    const int code = GetPositionCode(screenPoint);
    if (code == kAnchor) {
        // Drops the codes gathered so far, since they were relative to the old anchor.
        positionCodes.assign(1, kAnchor);
    } else {
        positionCodes.push_back(code);
    }
    if (positionCodes.size() < 5) return;
    if (Matches(switchOnSequence)) {
        SwitchTestMode(true);
    } else if (Matches(switchOffSequence)) {
        SwitchTestMode(false);
    }
    // Cleared on a match or a miss, so the next tap is an anchor again.
    positionCodes.clear();
}

bool TestModeManager::Matches(const std::array<int, 4>& sequence) const {
    for (size_t i = 0; i < sequence.size(); ++i) {
        // Skips the anchor at index 0, so the list must hold five codes.
        if (positionCodes[i + 1] != sequence[i]) return false;
    }
    return true;
}

void TestModeManager::SwitchTestMode(bool value) {
    if (testModeOn == value) return;
    testModeOn = value;
    platform::Log::Info(value ? "Test mode on" : "Test mode off");
    if (!affectTouchVisualizers) return;
    platform::World* world = platform::World::Current();
    if (!world) return;
    for (auto* visualizer : world->FindObjectsOfType<Quillon::Common::TouchVisualizer>(true)) {
        visualizer->gameObject().SetActive(value);
    }
}
