#include "game/modes/FadeBelowFloor.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Time.h"

using namespace platform;

float FadeBelowFloor::Opacity() const {
    return fadeSeconds > 0 ? std::clamp(1 - fading_ / fadeSeconds, 0.f, 1.f)
                           : (fading_ > 0 ? 0.f : 1.f);
}

void FadeBelowFloor::LateUpdate() {
    Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    const bool falling = !body || body->velocity.y < 0;
    if (fading_ == 0) {
        if (!(falling && transform().position().y < floorY)) return;
        if (body) {
            // It stops on the line while it fades, rather than dropping on through the tray.
            body->velocity = {0, 0};
            body->bodyType = RigidbodyType2D::Kinematic;
        }
    }
    fading_ += Time::deltaTime();
    const float opacity = Opacity();
    // Applied over what the text's own animation wrote this frame; taking the lower of the two
    // leaves a stopped animation's last value as it is.
    for (TextMesh* text : gameObject().GetComponentsInChildren<TextMesh>()) {
        const Color c = text->color();
        text->SetColor(c.WithAlpha(std::min(c.a, opacity)));
    }
    if (opacity <= 0) gameObject().SetActive(false);
}
