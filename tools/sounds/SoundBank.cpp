#include "tools/sounds/SoundBank.h"

#include "tools/sounds/Wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voralind::SoundBank {

namespace {
using namespace Synth;
using Kind = Biquad::Kind;
constexpr double Pi = std::numbers::pi;

// A noise burst: filtered, then shaped by a quick rise and an exponential fall.
Signal Burst(NoiseSource& noise, double seconds, Kind kind, double frequency, double q, double attack, double decay)
{
    Signal s = WhiteNoise(size_t(Frames(seconds)), noise);
    Filter(s, kind, frequency, q, false);
    Multiply(s, [=](double t) { return SmoothStep(0.0, attack, t) * std::exp(-t / decay); });
    Normalise(s, 1.0);
    return s;
}

// Noise for a loop: white noise through a cyclic filter, at unit loudness.
Signal LoopNoise(NoiseSource& noise, size_t frames, Kind kind, double frequency, double q)
{
    Signal s = WhiteNoise(frames, noise);
    Filter(s, kind, frequency, q, true);
    NormaliseRms(s, 1.0);
    return s;
}

// Cash register: the drawer's metal rattle, then a bright two-note bell.
Signal Sold()
{
    NoiseSource noise(1001);
    Signal s(size_t(Frames(1.1)));
    Mix(s, Burst(noise, 0.09, Kind::BandPass, 5200.0, 1.2, 0.001, 0.016), 0.35);
    for (int k = 0; k < 6; ++k) {
        AddTone(s, {.start = 0.004 + 0.011 * k + noise.Range(0.0, 0.004),
                    .frequency = noise.Range(4200.0, 7000.0),
                    .amplitude = 0.08,
                    .attack = 0.0005,
                    .decay = 0.012});
    }
    constexpr Partial bell[] = {
        {1.0, 1.0, 0.5}, {2.0, 0.32, 0.26}, {3.0, 0.16, 0.15}, {4.16, 0.09, 0.09}, {5.43, 0.05, 0.05}};
    AddStruck(s, 0.06, 1567.98, 0.5, bell);
    AddStruck(s, 0.15, 2093.0, 0.8, bell);
    AddStruck(s, 0.15, 2093.0 * 1.003, 0.18, bell); // a slow beat makes the bell ring
    return s;
}

// A light, short tick for buttons.
Signal Click1()
{
    NoiseSource noise(1002);
    Signal s(size_t(Frames(0.05)));
    AddTone(s, {.frequency = 2000.0, .endFrequency = 1300.0, .glideSeconds = 0.012, .attack = 0.0006, .decay = 0.007});
    Mix(s, Burst(noise, 0.012, Kind::HighPass, 3500.0, 0.7, 0.0003, 0.0018), 0.3);
    return s;
}

// A rounder wooden tock.
Signal Click2()
{
    NoiseSource noise(1003);
    Signal s(size_t(Frames(0.08)));
    AddTone(s, {.frequency = 820.0, .endFrequency = 760.0, .glideSeconds = 0.02, .attack = 0.0008, .decay = 0.016});
    AddTone(s, {.frequency = 2270.0, .amplitude = 0.35, .attack = 0.0005, .decay = 0.006});
    Mix(s, Burst(noise, 0.015, Kind::BandPass, 1500.0, 1.0, 0.0003, 0.003), 0.25);
    return s;
}

// Bristles on clay, loop: a soft swish that swells twice per loop, with a fine crackle.
Signal Brush1()
{
    NoiseSource noise(1004);
    Signal s = WhiteNoise(size_t(Frames(1.6)), noise);
    const double swish = LoopRate(s, 1.25);
    FilterSwept(
        s, Kind::BandPass, [=](double t) { return 3000.0 + 1100.0 * std::sin(2.0 * Pi * swish * t); }, 0.6, true);
    Filter(s, Kind::HighPass, 900.0, 0.7, true);
    Filter(s, Kind::LowPass, 9000.0, 0.7, true);
    NormaliseRms(s, 1.0);
    Signal bristles(s.size());
    AddImpulses(bristles, 140.0, 0.2, 1.0, noise);
    Filter(bristles, Kind::BandPass, 6000.0, 1.5, true);
    NormaliseRms(bristles, 0.35);
    Mix(s, bristles, 1.0);
    const Signal flutter = SmoothNoise(s.size(), 48, noise, true);
    for (size_t i = 0; i < s.size(); ++i) {
        const double stroke = std::sin(Pi * swish * TimeOf(i));
        s[i] = float(s[i] * (0.35 + 0.65 * stroke * stroke) * (0.85 + 0.15 * flutter[i]));
    }
    return s;
}

// One lighter brush stroke: the swish brightens as the brush lifts off.
Signal Brush2()
{
    NoiseSource noise(1005);
    Signal s = WhiteNoise(size_t(Frames(0.55)), noise);
    FilterSwept(
        s, Kind::BandPass, [](double t) { return 2200.0 + 2600.0 * SmoothStep(0.0, 0.4, t); }, 0.7, false);
    Filter(s, Kind::HighPass, 1400.0, 0.7, false);
    NormaliseRms(s, 1.0);
    Signal bristles(s.size());
    AddImpulses(bristles, 120.0, 0.2, 1.0, noise);
    Filter(bristles, Kind::BandPass, 6500.0, 1.5, false);
    NormaliseRms(bristles, 0.3);
    Mix(s, bristles, 1.0);
    Multiply(s, [](double t) { return SmoothStep(0.0, 0.12, t) * (1.0 - SmoothStep(0.14, 0.5, t)); });
    return s;
}

// Glazed pottery touching: a bright inharmonic clink and a smaller second one.
Signal Ceramic()
{
    NoiseSource noise(1006);
    Signal s(size_t(Frames(0.7)));
    constexpr Partial clink[] = {{1.0, 1.0, 0.2},   {1.59, 0.55, 0.14}, {2.33, 0.42, 0.1},
                                 {3.17, 0.3, 0.07}, {4.42, 0.2, 0.05},  {5.81, 0.12, 0.035}};
    AddStruck(s, 0.0, 2250.0, 1.0, clink, 0.0004);
    AddStruck(s, 0.085, 2380.0, 0.4, clink, 0.0004);
    const Signal tick = Burst(noise, 0.01, Kind::HighPass, 5000.0, 0.7, 0.0002, 0.0015);
    Mix(s, tick, 0.3);
    Mix(s, tick, 0.15, size_t(Frames(0.085)));
    return s;
}

// Soft mallet notes: the fundamental and a quickly fading fourth-ish overtone.
constexpr Partial Mallet[] = {{1.0, 1.0, 0.28}, {3.93, 0.22, 0.05}, {9.2, 0.05, 0.015}};
constexpr Partial MalletLong[] = {{1.0, 1.0, 0.45}, {2.0, 0.12, 0.2}, {3.93, 0.22, 0.06}, {9.2, 0.05, 0.015}};

// A rising major triad.
Signal Positive1()
{
    Signal s(size_t(Frames(0.85)));
    AddStruck(s, 0.0, 1046.5, 0.7, Mallet);
    AddStruck(s, 0.085, 1318.51, 0.75, Mallet);
    AddStruck(s, 0.17, 1567.98, 0.9, MalletLong);
    AddStruck(s, 0.17, 2093.0, 0.25, MalletLong);
    return s;
}

// Three quick notes up to a full chord.
Signal Positive2()
{
    Signal s(size_t(Frames(1.05)));
    AddStruck(s, 0.0, 783.99, 0.6, Mallet);
    AddStruck(s, 0.075, 1046.5, 0.65, Mallet);
    AddStruck(s, 0.15, 1318.51, 0.7, Mallet);
    for (double f : {1046.5, 1318.51, 1567.98, 2093.0}) {
        AddStruck(s, 0.25, f, 0.42, MalletLong);
    }
    return s;
}

// A lump of soft clay landing: a low dropping thud with a wet smack.
Signal ClayFalling()
{
    NoiseSource noise(1009);
    Signal s(size_t(Frames(0.5)));
    AddTone(
        s,
        {.frequency = 120.0, .endFrequency = 58.0, .glideSeconds = 0.12, .attack = 0.003, .hold = 0.01, .decay = 0.08});
    // Phone speakers hardly play the lowest part; the body and the smack carry the thud there.
    AddTone(s, {.frequency = 260.0,
                .endFrequency = 130.0,
                .glideSeconds = 0.08,
                .amplitude = 0.6,
                .attack = 0.002,
                .decay = 0.04});
    Signal body = Burst(noise, 0.3, Kind::LowPass, 600.0, 0.8, 0.002, 0.05);
    Filter(body, Kind::LowPass, 600.0, 0.8, false);
    Normalise(body, 1.0);
    Mix(s, body, 0.8);
    Mix(s, Burst(noise, 0.12, Kind::BandPass, 1100.0, 1.2, 0.003, 0.025), 0.35, size_t(Frames(0.004)));
    Filter(s, Kind::HighPass, 40.0, 0.7, false);
    return s;
}

// A knife scraping through clay, loop: two blade resonances that catch and slip, crumbs
// breaking off, and the wet drag underneath.
Signal Cutting()
{
    NoiseSource noise(1010);
    const size_t n = size_t(Frames(1.5));
    const Signal raw = WhiteNoise(n, noise);
    Signal s = raw;
    Filter(s, Kind::BandPass, 1500.0, 1.3, true);
    Signal ring = raw;
    Filter(ring, Kind::BandPass, 3300.0, 2.5, true);
    Mix(s, ring, 0.5);
    NormaliseRms(s, 1.0);
    const Signal grip = SmoothNoise(n, 44, noise, true);
    const Signal pressure = SmoothNoise(n, 6, noise, true);
    for (size_t i = 0; i < n; ++i) {
        s[i] = float(s[i] * std::max(0.1, 0.55 + 0.3 * grip[i] + 0.15 * pressure[i]));
    }
    Signal crumbs(n);
    AddImpulses(crumbs, 90.0, 0.3, 1.0, noise);
    Filter(crumbs, Kind::BandPass, 2600.0, 3.0, true);
    NormaliseRms(crumbs, 0.45);
    Mix(s, crumbs, 1.0);
    Mix(s, LoopNoise(noise, n, Kind::LowPass, 320.0, 0.7), 0.2);
    Filter(s, Kind::HighPass, 120.0, 0.7, true);
    return s;
}

// The stove burning, loop: a low rumble and a roar that breathe with the flames, and
// crackles now and then. The scene keeps it going while the plate is inside.
Signal Furnace()
{
    NoiseSource noise(1011);
    const size_t n = size_t(Frames(1.8));
    Signal rumble = LoopNoise(noise, n, Kind::LowPass, 180.0, 0.7);
    Filter(rumble, Kind::LowPass, 180.0, 0.7, true);
    NormaliseRms(rumble, 1.0);
    Signal roar = LoopNoise(noise, n, Kind::BandPass, 650.0, 0.7);
    NormaliseRms(roar, 0.6);
    Signal s = rumble;
    Mix(s, roar, 1.0);
    const Signal flicker = SmoothNoise(n, 14, noise, true);
    for (size_t i = 0; i < n; ++i) {
        s[i] = float(s[i] * (0.8 + 0.2 * flicker[i]));
    }
    Signal crackle(n);
    AddImpulses(crackle, 14.0, 0.4, 1.0, noise);
    Filter(crackle, Kind::BandPass, 2800.0, 1.2, true);
    Filter(crackle, Kind::HighPass, 1500.0, 0.7, true);
    Normalise(crackle, 1.0);
    Normalise(s, 1.0);
    Mix(s, crackle, 0.3);
    return s;
}

// The potter's wheel, loop: a low motor hum with its harmonics and a faint whine, and
// wet clay rubbing under the hands once per turn (two turns a second).
Signal GonchKrug()
{
    NoiseSource noise(1012);
    const size_t n = size_t(Frames(2.0));
    Signal s(n);
    constexpr double harmonics[] = {1.0, 0.7, 0.5, 0.32, 0.2, 0.12, 0.08, 0.05};
    for (int h = 1; h <= 8; ++h) {
        AddLoopTone(s, 55.0 * h, harmonics[h - 1], noise.Range(0.0, 2.0 * Pi), 0.25 * h, 1.5);
    }
    AddLoopTone(s, 330.0, 0.04, 0.0, 0.8, 0.5);
    Normalise(s, 1.0);
    Signal rub = LoopNoise(noise, n, Kind::BandPass, 650.0, 0.9);
    Filter(rub, Kind::LowPass, 1800.0, 0.7, true);
    NormaliseRms(rub, 1.0);
    const double turn = LoopRate(s, 2.0);
    const Signal wet = SmoothNoise(n, 16, noise, true);
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i);
        const double press = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(2.0 * Pi * turn * t + 1.0));
        rub[i] = float(rub[i] * press * (0.8 + 0.2 * wet[i]));
        s[i] = float(s[i] * (0.9 + 0.1 * std::sin(2.0 * Pi * turn * t)));
    }
    Mix(s, rub, 0.22);
    Filter(s, Kind::HighPass, 30.0, 0.7, true);
    return s;
}

// Stars: a glockenspiel arpeggio with sparkles around it.
Signal Stars()
{
    NoiseSource noise(1013);
    Signal s(size_t(Frames(1.5)));
    constexpr Partial glock[] = {{1.0, 1.0, 0.45}, {2.76, 0.28, 0.12}, {5.40, 0.1, 0.05}, {8.93, 0.04, 0.025}};
    const double notes[] = {1318.51, 1661.22, 1975.53, 2637.02};
    for (int k = 0; k < 4; ++k) {
        AddStruck(s, 0.1 * k, notes[k], 0.7 + 0.1 * k, glock);
    }
    AddStruck(s, 0.3, 2637.02 * 2.001, 0.15, glock);
    for (int k = 0; k < 22; ++k) {
        AddTone(s, {.start = noise.Range(0.05, 1.0),
                    .frequency = noise.Range(5000.0, 9500.0),
                    .amplitude = noise.Range(0.06, 0.14),
                    .attack = 0.001,
                    .decay = noise.Range(0.02, 0.05)});
    }
    return s;
}

// A marker popping: a bubble whose pitch jumps up, a second smaller one, a soft click.
Signal Destroy()
{
    NoiseSource noise(1014);
    Signal s(size_t(Frames(0.28)));
    AddTone(s, {.frequency = 480.0, .endFrequency = 980.0, .glideSeconds = 0.05, .attack = 0.001, .decay = 0.035});
    AddTone(s, {.start = 0.03,
                .frequency = 650.0,
                .endFrequency = 1250.0,
                .glideSeconds = 0.04,
                .amplitude = 0.5,
                .attack = 0.001,
                .decay = 0.03});
    Mix(s, Burst(noise, 0.02, Kind::BandPass, 1800.0, 0.8, 0.0003, 0.003), 0.3);
    return s;
}

struct Recipe {
    std::string_view name;
    bool isLoop;
    double peak;  // final level; loops and soft sounds stay lower
    double drive; // SoftLimit drive for noisy sounds whose rare peaks would make them quiet; 0 = none
    Signal (*render)();
};

constexpr Recipe Recipes[] = {
    {"Sold", false, 0.7, 0.0, Sold},
    {"Click1", false, 0.5, 0.0, Click1},
    {"Click2", false, 0.5, 0.0, Click2},
    {"Brush1", true, 0.4, 1.5, Brush1},
    {"Brush2", false, 0.45, 1.5, Brush2},
    {"Ceramic", false, 0.6, 0.0, Ceramic},
    {"Positive1", false, 0.6, 0.0, Positive1},
    {"Positive2", false, 0.6, 0.0, Positive2},
    {"ClayFalling", false, 0.75, 0.0, ClayFalling},
    {"Cutting", true, 0.45, 1.5, Cutting},
    {"Furnace", true, 0.5, 1.5, Furnace},
    {"GonchKrug", true, 0.45, 0.0, GonchKrug},
    {"Stars", false, 0.6, 0.0, Stars},
    {"Destroy", false, 0.6, 0.0, Destroy},
};

const Recipe* FindRecipe(std::string_view name)
{
    for (const Recipe& r : Recipes) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}
} // namespace

bool IsLoop(std::string_view name)
{
    const Recipe* r = FindRecipe(name);
    return r != nullptr && r->isLoop;
}

std::optional<Sound> Build(std::string_view name)
{
    const Recipe* r = FindRecipe(name);
    if (r == nullptr) {
        return std::nullopt;
    }
    Sound sound{std::string(r->name), r->isLoop, r->render()};
    if (!r->isLoop) {
        // Start and end exactly at silence, so a cut-off or a restart never clicks.
        FadeIn(sound.samples, 0.0005);
        FadeOut(sound.samples, 0.01);
    }
    SoftLimit(sound.samples, r->drive);
    Normalise(sound.samples, r->peak);
    return sound;
}

std::vector<Sound> BuildAll()
{
    std::vector<Sound> all;
    for (std::string_view name : Names) {
        all.push_back(*Build(name));
    }
    return all;
}

std::vector<uint8_t> EncodeWav(const Sound& sound)
{
    return Wav::EncodePcm16Mono(Wav::Quantise(sound.samples), SampleRate);
}

} // namespace voralind::SoundBank
