/*
 * Builds and shapes mono float signals in place. The Add functions and Mix sum into a buffer whose
 * length the caller has already fixed; none of them lengthens it, so sound past its end is
 * dropped. Randomness comes only from the NoiseSource passed in, so the order of calls on one
 * source decides what each noise layer receives. The loop functions derive whole cycles from the
 * buffer's length, which must therefore be final before they run.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voralind::Synth {

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;
}

int Frames(double seconds) { return int(std::lround(std::max(seconds, 0.0) * SampleRate)); }

double TimeOf(size_t frame) { return double(frame) / SampleRate; }

void AddTone(Signal& s, const Tone& tone)
{
    const size_t begin = size_t(Frames(tone.start));
    // A glide needs both a target and a duration. The start frequency is then a divisor, so it
    // must not be zero.
    const bool glides = tone.endFrequency > 0.0 && tone.glideSeconds > 0.0;
    const double ratio = glides ? tone.endFrequency / tone.frequency : 1.0;
    double phase = tone.phase;
    for (size_t i = begin; i < s.size(); ++i) {
        const double t = TimeOf(i - begin);
        double env = 1.0;
        // With an attack of 0 this branch is not entered, so the division by the attack never sees
        // zero.
        if (t < tone.attack) {
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * t / tone.attack);
        } else if (t > tone.attack + tone.hold) {
            env = std::exp(-(t - tone.attack - tone.hold) / tone.decay);
            // The envelope only falls from here, so stopping loses nothing audible. The limit is
            // reached after about 11.5 decay times, 2.3 s for a decay of 0.2.
            if (env < 1e-5) {
                break;
            }
        }
        // Equal times give equal pitch ratios: halfway from 400 to 100 Hz the tone is at 200 Hz,
        // not 250.
        const double f =
            glides ? tone.frequency * std::pow(ratio, std::min(t / tone.glideSeconds, 1.0)) : tone.frequency;
        s[i] += float(tone.amplitude * env * std::sin(phase));
        // The phase is summed frame by frame rather than computed as frequency times time, so a
        // changing pitch bends the wave without a jump.
        phase += TwoPi * f / SampleRate;
    }
}

void AddStruck(Signal& s, double start, double frequency, double amplitude, std::span<const Partial> partials,
               double attack)
{
    double phase = 0.0;
    for (const Partial& p : partials) {
        AddTone(s, {.start = start,
                    .frequency = frequency * p.ratio,
                    .amplitude = amplitude * p.amplitude,
                    .attack = attack,
                    .decay = p.decay,
                    .phase = phase});
        phase += 1.7; // partials out of phase, so their onsets do not pile up
    }
}

double LoopRate(const Signal& s, double rate)
{
    const double seconds = double(s.size()) / SampleRate;
    // 0.3 Hz over 4 s would be 1.2 cycles; it is rounded to 1 and returned as 0.25 Hz. The length
    // is a divisor, so the signal must not be empty.
    return std::max(1.0, std::round(rate * seconds)) / seconds;
}

void AddLoopTone(Signal& s, double frequency, double amplitude, double phase, double vibratoDepth, double vibratoRate)
{
    const double n = double(s.size());
    const double cycles = std::max(1.0, std::round(frequency * n / SampleRate));
    const double vibratoCycles = vibratoRate > 0.0 ? std::max(1.0, std::round(vibratoRate * n / SampleRate)) : 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = double(i) / n; // position in the loop, 0..1
        // Both cycle counts are whole, so at x = 1 the two sines would be back at their x = 0
        // values: the frame after the last is the first.
        const double p = TwoPi * cycles * x + phase + vibratoDepth * std::sin(TwoPi * vibratoCycles * x);
        s[i] += float(amplitude * std::sin(p));
    }
}

Signal WhiteNoise(size_t frames, NoiseSource& noise)
{
    Signal s(frames);
    for (float& v : s) {
        v = float(noise.Bipolar());
    }
    return s;
}

Signal SmoothNoise(size_t frames, int knotCount, NoiseSource& noise, bool cyclic)
{
    const int count = std::max(knotCount, 2);
    // Three spare knots, because a segment starting at k reads up to k + 3 and k reaches count -
    // 1.
    std::vector<double> knots(size_t(count) + 3);
    for (double& k : knots) {
        k = noise.Bipolar();
    }
    if (cyclic) {
        // Knots repeat with period count, so the curve does too.
        for (size_t k = size_t(count); k < knots.size(); ++k) {
            // Ascending order matters: with a count of 2 the last copy reads knots[2], which was
            // itself copied from knots[0] just before.
            knots[k] = knots[k - size_t(count)];
        }
    }
    const double span = cyclic ? double(count) : double(count - 1);
    Signal s(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double x = double(i) / double(frames) * span;
        const size_t k = size_t(x);
        const double t = x - double(k);
        // Catmull-Rom through knots k .. k+3, centred on the segment k+1 .. k+2.
        const double p0 = knots[k];
        const double p1 = knots[k + 1];
        const double p2 = knots[k + 2];
        const double p3 = knots[k + 3];
        const double v = 0.5 * (2.0 * p1 + (-p0 + p2) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                                (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * t * t * t);
        // The cubic can overshoot its knots: between two knots at 1 with outer neighbours at -1
        // the middle reaches 1.25.
        s[i] = float(std::clamp(v, -1.0, 1.0));
    }
    return s;
}

void AddImpulses(Signal& s, double perSecond, double minLevel, double maxLevel, NoiseSource& noise)
{
    const int count = int(std::lround(perSecond * double(s.size()) / SampleRate));
    for (int n = 0; n < count && !s.empty(); ++n) {
        // Each impulse draws place, level and sign in this order. Impulses that meet on one frame
        // add up.
        const size_t at = size_t(noise.Uniform() * double(s.size()));
        const double level = noise.Range(minLevel, maxLevel);
        s[std::min(at, s.size() - 1)] += float(noise.Uniform() < 0.5 ? -level : level);
    }
}

void Filter(Signal& s, Biquad::Kind kind, double frequency, double q, bool cyclic)
{
    FilterSwept(
        s, kind, [frequency](double) { return frequency; }, q, cyclic);
}

void FilterSwept(Signal& s, Biquad::Kind kind, const std::function<double(double)>& frequencyAt, double q, bool cyclic)
{
    Biquad filter;
    const auto pass = [&](bool write) {
        for (size_t i = 0; i < s.size(); ++i) {
            // The first retune falls on frame 0, so the filter has its coefficients before it
            // processes a sample.
            if (i % 16 == 0) {
                filter.Set(kind, frequencyAt(TimeOf(i)), q, SampleRate);
            }
            const double y = filter.Process(s[i]);
            // The warm-up pass leaves the samples alone, so the second pass filters the same
            // input, starting from the state the first one left.
            if (write) {
                s[i] = float(y);
            }
        }
    };
    if (cyclic) {
        pass(false);
    }
    pass(true);
}

void Multiply(Signal& s, const std::function<double(double)>& gainAt)
{
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = float(s[i] * gainAt(TimeOf(i)));
    }
}

void Multiply(Signal& s, const Signal& gain)
{
    for (size_t i = 0; i < s.size() && i < gain.size(); ++i) {
        s[i] *= gain[i];
    }
}

void Mix(Signal& into, const Signal& from, double gain, size_t offset)
{
    for (size_t i = 0; i < from.size() && offset + i < into.size(); ++i) {
        into[offset + i] += float(from[i] * gain);
    }
}

void FadeIn(Signal& s, double seconds)
{
    // A fade longer than the signal is squeezed to its whole length.
    const size_t n = std::min(size_t(Frames(seconds)), s.size());
    for (size_t i = 0; i < n; ++i) {
        s[i] = float(s[i] * (0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(n))));
    }
}

void FadeOut(Signal& s, double seconds)
{
    const size_t n = std::min(size_t(Frames(seconds)), s.size());
    for (size_t k = 0; k < n; ++k) {
        // k = 0 is the last frame (gain 0).
        const size_t i = s.size() - 1 - k;
        s[i] = float(s[i] * (0.5 - 0.5 * std::cos(std::numbers::pi * double(k) / double(n))));
    }
}

double Peak(const Signal& s)
{
    double peak = 0.0;
    for (float v : s) {
        peak = std::max(peak, double(std::fabs(v)));
    }
    return peak;
}

void Normalise(Signal& s, double peak)
{
    const double current = Peak(s);
    // Silence has no level to scale, and the division below would be by zero.
    if (current <= 0.0) {
        return;
    }
    const double gain = peak / current;
    for (float& v : s) {
        v = float(v * gain);
    }
}

void SoftLimit(Signal& s, double drive)
{
    if (drive <= 0.0) {
        return;
    }
    // The curve expects peaks at 1, so the result peaks at 1 whatever the level before. With a
    // drive of 2, a sample at 0.5 becomes 0.76 / 0.96, about 0.79.
    Normalise(s, 1.0);
    const double scale = 1.0 / std::tanh(drive);
    for (float& v : s) {
        v = float(std::tanh(drive * v) * scale);
    }
}

double Rms(const Signal& s)
{
    double sum = 0.0;
    for (float v : s) {
        sum += double(v) * double(v);
    }
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

void NormaliseRms(Signal& s, double rms)
{
    const double current = Rms(s);
    if (current <= 0.0) {
        return;
    }
    // Only the average level is set; single peaks may end above 1.
    const double gain = rms / current;
    for (float& v : s) {
        v = float(v * gain);
    }
}

double SmoothStep(double a, double b, double x)
{
    // A zero-width edge is a plain step, which avoids dividing by zero.
    if (a == b) {
        return x < a ? 0.0 : 1.0;
    }
    // For a falling edge both differences change sign: a = 2, b = 1, x = 1.25 gives t = 0.75 and a
    // result of about 0.84.
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace voralind::Synth
