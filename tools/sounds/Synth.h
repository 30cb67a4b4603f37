// Synth: the building blocks the game's sounds are made of — decaying tones and bells,
// filtered noise, smooth random modulation, sparse grains, fades — on mono signals at
// 44.1 kHz. Loops are made seamless by construction: their tones complete whole cycles
// in the loop, their modulations are periodic, and their filters run over the loop
// twice ("cyclic") so the filter state at the end is the state at the start.
#pragma once

#include "tools/sounds/Biquad.h"
#include "tools/sounds/NoiseSource.h"

#include <functional>
#include <span>
#include <vector>

namespace voralind::Synth {

inline constexpr int SampleRate = 44100;
using Signal = std::vector<float>;

int Frames(double seconds);
double TimeOf(size_t frame); // seconds

// A sine with a raised-cosine attack, an optional hold, then exponential decay; the
// pitch may glide exponentially to endFrequency over glideSeconds.
struct Tone {
    double start = 0.0;        // seconds into the signal
    double frequency = 440.0;  // Hz
    double endFrequency = 0.0; // Hz; 0 keeps the pitch
    double glideSeconds = 0.0;
    double amplitude = 1.0;
    double attack = 0.002; // seconds
    double hold = 0.0;     // seconds at full level after the attack
    double decay = 0.2;    // seconds per 1/e
    double phase = 0.0;    // radians
};
void AddTone(Signal& s, const Tone& tone);

// One partial of a struck sound: frequency ratio, relative level, decay (seconds per 1/e).
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};
// A struck sound: a tone per partial, all starting together.
void AddStruck(Signal& s, double start, double frequency, double amplitude, std::span<const Partial> partials,
               double attack = 0.001);

// Loops: a sine completing a whole number of cycles in the signal (the nearest to
// frequency), with a periodic vibrato of depth radians at (about) vibratoRate Hz.
void AddLoopTone(Signal& s, double frequency, double amplitude, double phase, double vibratoDepth = 0.0,
                 double vibratoRate = 0.0);
// A whole number of cycles of rate Hz over the signal's length (at least one).
double LoopRate(const Signal& s, double rate);

// Noise and grains
Signal WhiteNoise(size_t frames, NoiseSource& noise);
// Smooth random values in about [-1, 1] through knotCount evenly spaced random knots
// (cubic interpolation); periodic when cyclic is true.
Signal SmoothNoise(size_t frames, int knotCount, NoiseSource& noise, bool cyclic);
// Adds single-sample impulses at random places, about perSecond of them, each of a
// random level in [minLevel, maxLevel] and sign.
void AddImpulses(Signal& s, double perSecond, double minLevel, double maxLevel, NoiseSource& noise);

// Filters. A cyclic filter first runs over the whole signal to reach the state the
// loop ends in, then filters it, so the result is continuous across the loop's seam.
void Filter(Signal& s, Biquad::Kind kind, double frequency, double q, bool cyclic);
// A filter whose frequency follows frequencyAt(seconds), retuned every 16 frames.
void FilterSwept(Signal& s, Biquad::Kind kind, const std::function<double(double)>& frequencyAt, double q, bool cyclic);

// Shaping
void Multiply(Signal& s, const std::function<double(double)>& gainAt); // gain by time in seconds
void Multiply(Signal& s, const Signal& gain);
void Mix(Signal& into, const Signal& from, double gain, size_t offset = 0);
void FadeIn(Signal& s, double seconds);  // raised cosine from 0
void FadeOut(Signal& s, double seconds); // raised cosine to 0 at the last frame
double Peak(const Signal& s);
void Normalise(Signal& s, double peak);
double Rms(const Signal& s);
// Rounds off peaks (tanh of drive × x, rescaled so ±1 stays ±1): a louder noise layer
// without clipping. Sample by sample, so a loop stays seamless.
void SoftLimit(Signal& s, double drive);
// Scales a noise layer to a root-mean-square level, so layers mix by their loudness.
void NormaliseRms(Signal& s, double rms);
// 0 below a, 1 above b, a smooth S between (a may exceed b for a falling edge).
double SmoothStep(double a, double b, double x);

} // namespace voralind::Synth
