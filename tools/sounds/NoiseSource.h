// NoiseSource: a small seeded random generator for the sound generator.
// Its own state (not the game's Random), so every asset comes out the same on every run.
#pragma once

#include <cstdint>

namespace voralind {

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed);

    uint32_t Next();                    // 32 random bits (xorshift32)
    double Uniform();                   // in [0, 1)
    double Bipolar();                   // in [-1, 1)
    double Range(double lo, double hi); // in [lo, hi)

private:
    uint32_t _state;
};

} // namespace voralind
