/*
 * Derives five coefficients, all divided by a0, from a response kind, frequency and q, then
 * filters sample by sample, with two state values carrying the past between calls.
 */
#include "tools/sounds/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voralind {

void Biquad::Set(Kind kind, double frequency, double q, int sampleRate)
{
    // At 22050 Hz the ceiling is 9922.5 Hz, under Nyquist's 11025, so sin(w) and alpha stay
    // positive and the filter stable.
    const double f = std::clamp(frequency, 5.0, 0.45 * sampleRate);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double a0 = 1.0 + alpha;
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0 * cw / a0;
    _a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x)
{
    const double y = _b0 * x + _z1;
    // Needs the old _z2, so it must run before the next line overwrites it.
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return y;
}

void Biquad::Reset()
{
    _z1 = 0.0;
    _z2 = 0.0;
}

} // namespace voralind
