// Biquad: a second-order filter (the audio cookbook's low-, high- and band-pass) for
// shaping noise. Coefficients may change between samples, for sweeps.
#pragma once

namespace voralind {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    // Sets the response; frequency in Hz (kept below Nyquist), q > 0. Keeps the state,
    // so a sweep stays continuous. Band-pass has 0 dB at its centre.
    void Set(Kind kind, double frequency, double q, int sampleRate);
    double Process(double x);
    void Reset();

private:
    double _b0 = 1.0;
    double _b1 = 0.0;
    double _b2 = 0.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _z1 = 0.0; // transposed direct form II state
    double _z2 = 0.0;
};

} // namespace voralind
