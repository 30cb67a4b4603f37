/*
 * Draws every value from one shared generator, which has a fixed seed until InitState replaces it.
 * The same seed and the same order of calls repeat the same sequence within one build, so an added
 * or removed draw shifts all later values.
 */
#include "platform/core/Random.h"

#include <random>

namespace voralind::Random {
namespace {
std::mt19937& Engine()
{
    static std::mt19937 engine(12345u);
    return engine;
}
} // namespace

void InitState(uint32_t seed) { Engine().seed(seed); }

float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        // Returns without drawing, so an empty range leaves the sequence where it was.
        return minInclusive;
    }
    // This distribution includes both ends, hence the - 1: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

Vector2 InsideUnitCircle()
{
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the square's corners keeps the points evenly spread over the disc; the number
        // of draws therefore varies.
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 InsideUnitSphere()
{
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 OnUnitSphere()
{
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Redraws vectors too short to be normalised accurately, including zero.
        if (len > 1e-4f) {
            return p / len;
        }
    }
}

} // namespace voralind::Random
