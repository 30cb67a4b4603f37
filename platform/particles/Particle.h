// Particle: one live particle as game code reads and writes it (GetParticles /
// SetParticles). Positions and velocities are in the system's simulation space: world
// space, or the system object's local space.
#pragma once

#include "platform/core/Math.h"

namespace voralind {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};     // units per second
    float startLifetime = 1.0f; // seconds
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;     // world units across
    Color startColor = Color::White();
    float rotation = 0.0f;      // degrees about the view axis

    // Seconds since it was emitted.
    float Age() const { return startLifetime - remainingLifetime; }
    // 0 when emitted, 1 when it dies.
    float NormalizedAge() const { return startLifetime > 0.0f ? Mathf::Clamp01(Age() / startLifetime) : 1.0f; }
};

} // namespace voralind
