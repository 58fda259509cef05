/*
 * Moves live particles forward by one time step and adds new ones from a steady rate, from timed
 * bursts and from direct requests. A step first catches up with the emitter, then ages and removes
 * particles, then emits, so newborn particles are not aged until the next step and the dead have
 * freed their places before maxParticles is checked. All emission passes through Emit to Spawn,
 * which places particles around lastEmitterPosition_, so FollowEmitter has to refresh that field
 * first.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace platform {
namespace {
// Keeps the division by lifetime in AgeParticles away from zero.
constexpr float kMinLifetime = 1e-4f;
constexpr double kMinCycle = 1e-3;  // keeps a zero-length looping cycle from spinning

Vector3 Direction(float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad), 0};
}

float Factor(const AnimationCurve& curve, float normalizedAge) {
    return curve.empty() ? 1.f : curve.Evaluate(normalizedAge);
}
}  // namespace

float MinMaxFloat::Sample() const {
    return min == max ? min : Random::Range(min, max);
}

Color MinMaxColor::Sample() const {
    return min == max ? min : Color::Lerp(min, max, Random::value());
}

void ParticleSystem::Play() {
    if (emitting_) return;
    FollowEmitter();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    // The empty range from 0 to 0 with its start included fires just the bursts at time 0.
    // RunEmission then leaves its starting point out, so they do not fire twice.
    FireBursts(0, 0, true);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    FollowEmitter();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    lastEmitterPosition_ = transform().position();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    FollowEmitter();
    AgeParticles(dt);
    RunEmission(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::FollowEmitter() {
    const Vector3 now = transform().position();
    if (simulationSpace == SimulationSpace::Local) {
        const Vector3 delta = now - lastEmitterPosition_;
        for (Particle& p : particles_) p.position += delta;
    }
    lastEmitterPosition_ = now;
}

void ParticleSystem::AgeParticles(float dt) {
    const Vector3 pull = Vector3(gravity) * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with a pull of -10 and dt 0.1, velocity becomes -1 and the particle moves -0.1.
        p.velocity += pull;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        const float n = std::min(p.age / p.lifetime, 1.f);
        p.size = p.startSize * Factor(sizeOverLifetime, n);
        p.color = p.startColor.WithAlpha(p.startColor.a * Factor(alphaOverLifetime, n));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float dt) {
    if (!emitting_) return;
    const double cycle = std::max<double>(duration, kMinCycle);
    double from = cycleTime_;
    double to = from + dt;
    bool includeFrom = false;  // the bursts at `from` have fired already
    // Each pass covers the part of the step that lies in one cycle. With a looping cycle of 1,
    // cycleTime_ 0.75 and dt 0.5, the first pass runs from 0.75 to 1 and the second from 0 to
    // 0.25, this time including bursts at 0.
    for (;;) {
        const double end = std::min(to, cycle);
        FireBursts(from, end, includeFrom);
        rateCarry_ += rateOverTime * (end - from);
        // Whole particles are emitted and the fraction is kept: 10 per second over 0.25 s gives
        // 2.5, so 2 now and 0.5 carried. The whole part is deducted even when maxParticles cuts
        // Emit short, so no backlog builds up.
        const int due = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= due;
        Emit(due);
        if (to < cycle) {
            cycleTime_ = to;
            return;
        }
        if (!looping) {
            cycleTime_ = cycle;
            emitting_ = false;
            return;
        }
        from = 0;
        to -= cycle;
        includeFrom = true;
    }
}

// Since `to` is capped at the cycle's length, a burst timed later than that does not fire, while
// one exactly at the end does.
void ParticleSystem::FireBursts(double from, double to, bool includeFrom) {
    for (const Burst& b : bursts) {
        const bool after = includeFrom ? b.time >= from : b.time > from;
        if (after && b.time <= to) Emit(b.count);
    }
}

void ParticleSystem::Spawn() {
    Particle p;
    // The order of these samples is part of what a seed replays; moving one changes every later
    // particle.
    p.lifetime = std::max(startLifetime.Sample(), kMinLifetime);
    const float speed = startSpeed.Sample();
    p.startSize = startSize.Sample();
    p.startColor = startColor.Sample();
    p.rotation = startRotation.Sample();
    p.rotationSpeed = rotationSpeed.Sample();

    float heading = 0;
    Vector3 offset;
    switch (shape.type) {
        case ShapeType::Point:
            heading = Random::Range(0.f, 360.f);
            break;
        case ShapeType::Circle:
            heading = Random::Range(0.f, 360.f);
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area.
            offset = Direction(heading) * (shape.radius * std::sqrt(Random::value()));
            break;
        case ShapeType::Cone: {
            // With direction 90, angle 25 and an unrotated emitter, headings fall between 77.5 and
            // 102.5, and the start point shifts along x.
            const float axis = shape.direction + transform().rotationZ();
            const float half = shape.angle / 2;
            heading = half > 0 ? axis + Random::Range(-half, half) : axis;
            const float across = shape.radius > 0 ? Random::Range(-shape.radius, shape.radius) : 0;
            offset = Direction(axis + 90) * across;
            break;
        }
    }
    p.position = lastEmitterPosition_ + offset;
    p.velocity = Direction(heading) * speed;
    p.size = p.startSize * Factor(sizeOverLifetime, 0);
    p.color = p.startColor.WithAlpha(p.startColor.a * Factor(alphaOverLifetime, 0));
    particles_.push_back(p);
}

}  // namespace platform
