#pragma once
// One live particle of a ParticleSystem, as the renderer draws it.
#include "platform/engine/Math.h"

namespace platform {

struct Particle {
    Vector3 position;    // world
    Vector3 velocity;    // world units per second
    float size = 1;      // world units, with the size over lifetime applied
    Color color;         // with the alpha over lifetime applied
    float rotation = 0;  // degrees about the viewing axis
    float age = 0;
    float lifetime = 1;
    // Start values that the over-lifetime curves scale.
    float startSize = 1;
    Color startColor;
    float rotationSpeed = 0;  // degrees per second
};

}  // namespace platform
