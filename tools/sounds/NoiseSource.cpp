/*
 * Scrambles a seed into a non-zero state and steps it by xorshift; every draw advances that state,
 * so the order of calls decides the values.
 */
#include "tools/sounds/NoiseSource.h"

namespace voralind {

NoiseSource::NoiseSource(uint32_t seed)
{
    // Spread nearby seeds apart; xorshift must never start at zero.
    uint32_t s = seed * 0x9E3779B9u + 0x7F4A7C15u;
    s ^= s >> 16;
    s *= 0x85EBCA6Bu;
    s ^= s >> 13;
    _state = s != 0 ? s : 0x6D2B79F5u;
}

uint32_t NoiseSource::Next()
{
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

// Keeps the top 24 bits, so the largest result is 1 - 2^-24.
double NoiseSource::Uniform() { return double(Next() >> 8) / double(1u << 24); }

double NoiseSource::Bipolar() { return Uniform() * 2.0 - 1.0; }

double NoiseSource::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

} // namespace voralind
