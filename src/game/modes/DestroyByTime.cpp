#include "game/modes/DestroyByTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace platform;

void DestroyByTime::OnEnable() {
    // An object put away early (the game was left) starts its next use with the full time.
    elapsedTime = 0;
}

void DestroyByTime::Start() {
    if (!hideObject) StartCoroutine(DestroyLater());
}

void DestroyByTime::FixedUpdate() {
    if (!hideObject) return;
    elapsedTime += Time::fixedDeltaTime();
    if (elapsedTime >= destroyTime) {
        elapsedTime = 0;
        gameObject().SetActive(false);
    }
}

Routine DestroyByTime::DestroyLater() {
    co_await WaitForSeconds(destroyTime);
    gameObject().Destroy();
}
