/*
 * Turns the screen's width and height into a camera size: the width is first limited to 3:4, the
 * aspect rounded, then the size computed with the extra added last. Start subscribes to the game
 * manager's set-up event, which drives the whole path.
 */
#include "game/flow/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "platform/engine/Screen.h"

float CameraSize::RoundedAspect(int width, int height) {
    const double ratio = width > 0 ? static_cast<double>(height) / width : 1.0;
    return static_cast<float>(std::nearbyint(ratio * 100.0) / 100.0);
}

float CameraSize::FrameAspect(int width, int height) {
    const int frameWidth = std::min(width, height * 3 / 4);
    return RoundedAspect(frameWidth > 0 ? frameWidth : width, height);
}

float CameraSize::OrthographicSize(float base, float aspectRatio, float extra) {
    float size = base;
    // A 1920 by 1080 window counts as 810 by 1080, aspect 1.33; with base 1 and extra 2 this gives
    // 2.03 * 1.33 + 2, about 4.70.
    if (aspectRatio > 1.1f && aspectRatio <= 1.5f) size = base + aspectRatio + 0.5f - 0.8f;
    else if (aspectRatio <= 1.1f) size = base + aspectRatio + 0.5f + 2.f;
    return size * aspectRatio + extra;
}

void CameraSize::Start() {
    originPosition = transform().position();
    if (GameManager* gm = GameManager::Instance()) {
        setupToken_ = gm->SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
    }
}

void CameraSize::OnDestroy() {
    if (GameManager::Exists()) GameManager::Instance()->SetupPlayGame.Unsubscribe(setupToken_);
}

void CameraSize::SetupPlayGame() {
    // Set before Initialize, which adds it to the size.
    sizeCameraInBoard = 2;
    transform().SetPosition(originPosition);
    Initialize();
}

void CameraSize::Initialize() {
    aspect = FrameAspect(platform::Screen::width(), platform::Screen::height());
    if (cameraObj) cameraObj->SetOrthographicSize(OrthographicSize(sizeCamera, aspect, sizeCameraInBoard));
}
