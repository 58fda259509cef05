#pragma once
// Small pictures for effects and timers. All are square, `size` pixels a side, centred.
#include "game/scene/art/Theme.h"
#include "platform/engine/Image.h"

class EffectArt {
  public:
    explicit EffectArt(const Theme& theme) : theme_(theme) {}

    // A soft white dot, fading to nothing at its edge; tinted by the particle system.
    platform::Image Particle(int size) const;
    // A four-pointed twinkle for bursts of light.
    platform::Image Sparkle(int size) const;
    // The bright ring a countdown empties by radial fill, starting at twelve o'clock.
    platform::Image CountdownRing(int size) const;
    // The dim full ring shown behind it.
    platform::Image CountdownTrack(int size) const;

    // Where the ring's centre line lies and how thick it is, as fractions of `size`.
    static constexpr float RING_RADIUS = 0.4f;
    static constexpr float RING_WIDTH = 0.13f;

  private:
    const Theme& theme_;
};
