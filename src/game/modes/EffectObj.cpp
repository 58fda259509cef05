/*
 * Starts a pooled effect's emitters and colours them. Setup gathers the emitters that Play starts,
 * so Play has nothing to start until Setup has run. SetTintFrom averages a picture's pixels and
 * hands the result to SetTint, which works on the separately authored tintedSystems.
 */
#include "game/modes/EffectObj.h"

#include "game/modes/CurveMove.h"
#include "platform/engine/GameObject.h"

using namespace platform;

namespace {
// Alpha-weighted, so the transparent margin and soft edges of a picture do not grey it.
std::optional<Color> MeanColor(const Sprite& sprite) {
    const Texture* texture = sprite.texture().get();
    if (!texture || texture->image().Empty()) return std::nullopt;
    const Image& image = texture->image();
    double r = 0, g = 0, b = 0, weight = 0;
    // Four bytes make one RGBA pixel; the bound leaves out an incomplete last one.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const double a = image.rgba[i + 3] / 255.0;
        r += a * image.rgba[i];
        g += a * image.rgba[i + 1];
        b += a * image.rgba[i + 2];
        weight += a;
    }
    if (weight <= 0) return std::nullopt;
    // Brings the sums back to 0..1. One opaque pixel with red 255 beside a fully transparent one
    // gives r = 255 and weight = 1, so red is 1, not 0.5.
    const double scale = 1.0 / (255.0 * weight);
    return Color{static_cast<float>(r * scale), static_cast<float>(g * scale),
                 static_cast<float>(b * scale), 1};
}
}  // namespace

void EffectObj::Setup() {
    particleSystems.clear();
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        particleSystems.emplace_back(system);
    }
}

void EffectObj::Play() {
    for (auto& system : particleSystems) {
        if (system) system->Play();
    }
}

CurveMove* EffectObj::GetCurveMove() {
    if (!curveMove) curveMove = GetComponent<CurveMove>();
    return curveMove.get();
}

void EffectObj::SetTint(Color color) {
    // The blend towards opaque black would also raise the alpha, so the colour's own is put back.
    const Color darker = Color::Lerp(color, Color{0, 0, 0, 1}, 0.18f).WithAlpha(color.a);
    const Color lighter = Color::Lerp(color, Color::white(), 0.3f).WithAlpha(color.a);
    for (auto& system : tintedSystems) {
        if (system) system->startColor = {darker, lighter};
    }
}

void EffectObj::SetTintFrom(const SpriteRenderer& picture) {
    if (!picture.sprite()) return;
    if (std::optional<Color> mean = MeanColor(*picture.sprite())) SetTint(*mean * picture.color());
}
