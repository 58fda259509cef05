#pragma once
// A simple 2D emitter, simulated every frame on game time. The engine never draws: the renderer
// reads particles(). Every random choice comes from platform::Random, in a fixed order, so a seed
// replays the same particles.
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Particle.h"
#include "platform/engine/Texture.h"

namespace platform {

// A value drawn uniformly between min and max (no draw at all when they are equal).
struct MinMaxFloat {
    float min = 0, max = 0;
    float Sample() const;
};

// A colour drawn between two colours (one draw for all channels).
struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    Color Sample() const;
};

class ParticleSystem : public Component {
  public:
    enum class ShapeType {
        Point,   // from the emitter's position, in every direction
        Circle,  // from anywhere inside `radius`, outwards
        Cone,    // from a segment of half-width `radius` across `direction`, within `angle`
    };
    enum class SimulationSpace {
        Local,  // live particles follow the emitter's moves
        World,  // live particles stay where they are when the emitter moves
    };
    struct Shape {
        ShapeType type = ShapeType::Point;
        float radius = 0;
        float angle = 25;      // cone spread, degrees, centred on the direction
        float direction = 90;  // degrees from the emitter's x axis (90 is up)
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };

    // Settings.
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    MinMaxFloat startLifetime{5, 5};
    MinMaxFloat startSpeed{5, 5};
    MinMaxFloat startSize{1, 1};
    MinMaxColor startColor;
    MinMaxFloat startRotation{0, 0};
    MinMaxFloat rotationSpeed{0, 0};  // degrees per second
    Vector2 gravity{0, 0};            // world units per second squared
    Shape shape;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    AnimationCurve sizeOverLifetime;   // multiplier over age 0..1; empty means 1
    AnimationCurve alphaOverLifetime;  // multiplier over age 0..1; empty means 1
    SpritePtr sprite;
    SimulationSpace simulationSpace = SimulationSpace::World;
    int sortingOrder = 0;
    int maxParticles = 1000;

    // Starts a cycle from its beginning, firing the bursts at time 0 at once. Does nothing while
    // the system is emitting.
    void Play();
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // From Play until Stop, or until a non-looping cycle has ended and its last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by dt seconds; Update calls it with the frame's game time.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void FollowEmitter();
    void AgeParticles(float dt);
    void RunEmission(float dt);
    void FireBursts(double from, double to, bool includeFrom);
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double rateCarry_ = 0;  // fraction of a particle owed by the emission rate
    Vector3 lastEmitterPosition_;
};

}  // namespace platform
