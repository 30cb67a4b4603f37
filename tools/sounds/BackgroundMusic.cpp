#include "tools/sounds/BackgroundMusic.h"

#include "tools/sounds/Biquad.h"
#include "tools/sounds/NoiseSource.h"
#include "tools/sounds/Wav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace voralind::BackgroundMusic {

namespace {
using Synth::Partial;
using Synth::Signal;
using Kind = Biquad::Kind;
constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double Sustained = 1e9; // a partial's decay that does not fade

double BeatSeconds() { return 60.0 / BeatsPerMinute; }
double Hz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// How an instrument sounds: its partials, how fast a note rises and how it lets go.
struct Voice {
    std::span<const Partial> partials;
    double attackSeconds;
    double releaseSeconds; // after the note's length, a raised-cosine fall to silence
    double detune = 0.0;   // > 0: each partial doubled, this share above and below
};

// Adds one note, written around the loop: what runs past the end continues at the start.
void AddNote(Signal& s, const Voice& voice, double startSeconds, double lengthSeconds, double midiNote,
             double amplitude)
{
    const size_t n = s.size();
    const auto begin = size_t(std::lround(startSeconds * SampleRate));
    const double endSeconds = lengthSeconds + voice.releaseSeconds;
    const auto frames = std::min(size_t(std::ceil(endSeconds * SampleRate)), n);
    const double frequency = Hz(midiNote);
    const double offsets[] = {-voice.detune, voice.detune};
    const int copies = voice.detune > 0.0 ? 2 : 1;
    double phase = 0.3 * midiNote; // fixed per pitch, so repeats of a chord sound alike
    for (const Partial& p : voice.partials) {
        for (int c = 0; c < copies; ++c) {
            const double f = frequency * p.ratio * (1.0 + (copies == 2 ? offsets[c] : 0.0));
            if (f >= 0.45 * SampleRate) {
                continue;
            }
            const double gain = amplitude * p.amplitude / copies;
            const double step = TwoPi * f / SampleRate;
            for (size_t k = 0; k < frames; ++k) {
                const double t = double(k) / SampleRate;
                double env = p.decay >= Sustained ? 1.0 : std::exp(-t / p.decay);
                if (t < voice.attackSeconds) {
                    env *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / voice.attackSeconds);
                }
                if (t > lengthSeconds) {
                    const double x = std::min((t - lengthSeconds) / voice.releaseSeconds, 1.0);
                    env *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
                }
                if (env < 1e-5 && t > voice.attackSeconds) {
                    break;
                }
                s[(begin + k) % n] += float(gain * env * std::sin(phase + step * double(k)));
            }
            phase += 1.7; // partials out of phase, so their onsets do not pile up
        }
    }
}

// A filter run over the loop twice: the second pass starts in the state the loop ends in.
void FilterCyclic(Signal& s, Kind kind, double frequency, double q)
{
    Biquad filter;
    filter.Set(kind, frequency, q, SampleRate);
    for (float v : s) {
        filter.Process(v);
    }
    for (float& v : s) {
        v = float(filter.Process(v));
    }
}

// A small room: four damped feedback combs in parallel, then two all-passes (the classic
// Schroeder layout), run over the loop twice so the tail of the end rings into the start.
Signal Room(const Signal& send)
{
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double damped = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t at = 0;
    };
    constexpr double feedback = 0.78; // about a second to fade by 60 dB
    constexpr double damping = 0.35;  // the feedback's own low-pass: high notes die first
    constexpr double allPassGain = 0.5;
    std::array<Comb, 4> combs{};
    const size_t combDelays[] = {557, 641, 709, 811}; // 25-37 ms, no common factors
    for (size_t c = 0; c < combs.size(); ++c) {
        combs[c].line.assign(combDelays[c], 0.0);
    }
    std::array<AllPass, 2> allPasses{};
    const size_t allPassDelays[] = {277, 211};
    for (size_t a = 0; a < allPasses.size(); ++a) {
        allPasses[a].line.assign(allPassDelays[a], 0.0);
    }
    Signal wet(send.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < send.size(); ++i) {
            double sum = 0.0;
            for (Comb& c : combs) {
                const double out = c.line[c.at];
                c.damped = out * (1.0 - damping) + c.damped * damping;
                c.line[c.at] = send[i] + feedback * c.damped;
                c.at = (c.at + 1) % c.line.size();
                sum += out;
            }
            double y = 0.25 * sum;
            for (AllPass& a : allPasses) {
                const double delayed = a.line[a.at];
                const double in = y + allPassGain * delayed;
                a.line[a.at] = in;
                a.at = (a.at + 1) % a.line.size();
                y = delayed - allPassGain * in;
            }
            wet[i] = float(y);
        }
    }
    return wet;
}

// The instruments
// A warm pad: a few soft harmonics, each doubled a few cents apart so it breathes.
constexpr Partial PadPartials[] = {{1.0, 1.0, Sustained},  {2.0, 0.33, Sustained}, {3.0, 0.17, Sustained},
                                   {4.0, 0.09, Sustained}, {5.0, 0.05, Sustained}, {6.0, 0.03, Sustained}};
constexpr Voice Pad{PadPartials, 0.9, 1.4, 0.0022};
// A round bass: fundamental with a little second and third harmonic so small speakers
// still carry the line.
constexpr Partial BassPartials[] = {{1.0, 1.0, 1.4}, {2.0, 0.45, 0.6}, {3.0, 0.18, 0.3}};
constexpr Voice Bass{BassPartials, 0.015, 0.18};
// A marimba-like mallet: a ringing fundamental and the bar's brief tuned overtone two
// octaves up; nothing higher, so the tune stays soft.
constexpr Partial MalletPartials[] = {{1.0, 1.0, 0.75}, {2.0, 0.05, 0.3}, {4.0, 0.13, 0.07}};
constexpr Voice Mallet{MalletPartials, 0.004, 0.35};
// A soft pluck for the broken chords.
constexpr Partial PluckPartials[] = {{1.0, 1.0, 0.45}, {2.0, 0.22, 0.14}, {3.0, 0.07, 0.07}};
constexpr Voice Pluck{PluckPartials, 0.006, 0.2};

// The score: every note, chords and tune alike, is one of F major pentatonic's five
// (F G A C D), so no two ever rub, however the pad's release overlaps the next chord.
constexpr bool InScale(int midiNote)
{
    const int pc = midiNote % 12;
    return pc == 5 || pc == 7 || pc == 9 || pc == 0 || pc == 2;
}

struct Chord {
    std::array<int, 4> pad; // MIDI notes, voiced close around middle C
    std::array<int, 2> bass; // the root on beat 1, a fifth or fourth on beat 3
};
// One chord a bar (the form is in the header).
constexpr Chord Chords[BarCount] = {
    {{53, 57, 60, 62}, {41, 48}}, // F6
    {{53, 57, 60, 62}, {38, 45}}, // Dm7
    {{50, 53, 55, 60}, {43, 50}}, // G7sus4
    {{50, 55, 57, 60}, {48, 43}}, // C6/9
    {{53, 57, 60, 62}, {41, 48}}, // F6
    {{50, 55, 57, 60}, {45, 50}}, // Am7sus4
    {{50, 53, 55, 60}, {43, 50}}, // G7sus4
    {{50, 53, 55, 60}, {48, 43}}, // C9sus4
    {{50, 53, 55, 60}, {43, 50}}, // G7sus4
    {{50, 55, 57, 60}, {48, 43}}, // C6/9
    {{50, 55, 57, 60}, {45, 50}}, // Am7sus4
    {{53, 57, 60, 62}, {38, 45}}, // Dm7
    {{50, 53, 55, 60}, {43, 50}}, // G7sus4
    {{50, 53, 57, 60}, {38, 45}}, // Dm7
    {{53, 55, 60, 65}, {48, 43}}, // Csus4
    {{50, 55, 57, 60}, {48, 43}}, // C6/9
};

struct Note {
    int bar;      // 0-based
    double beat;  // in the bar
    double beats; // length
    int pitch;    // MIDI
};
constexpr Note Tune[] = {
    // A
    {0, 0, 1, 72}, {0, 1, 1, 77}, {0, 2, 1.5, 81}, {0, 3.5, 0.5, 79},
    {1, 0, 1, 77}, {1, 1, 0.5, 79}, {1, 1.5, 1.5, 74}, {1, 3.5, 0.5, 69},
    {2, 0, 1, 74}, {2, 1, 1, 77}, {2, 2, 1, 84}, {2, 3, 0.5, 81}, {2, 3.5, 0.5, 79},
    {3, 0, 1.5, 79}, {3, 1.5, 0.5, 74}, {3, 2, 2, 72},
    // A': the same opening, climbing on to the octave
    {4, 0, 1, 72}, {4, 1, 1, 77}, {4, 2, 1, 81}, {4, 3, 1, 84},
    {5, 0, 1.5, 81}, {5, 1.5, 0.5, 79}, {5, 2, 1, 74}, {5, 3, 1, 72},
    {6, 0, 1, 74}, {6, 1, 0.5, 77}, {6, 1.5, 0.5, 79}, {6, 2, 1, 77}, {6, 3, 1, 74},
    {7, 0, 1.5, 77}, {7, 1.5, 0.5, 74}, {7, 2, 0.5, 77}, {7, 2.5, 1.5, 79},
    // B: a rising figure to a long note, then the same a step lower
    {8, 0, 0.5, 77}, {8, 0.5, 0.5, 81}, {8, 1, 2, 86}, {8, 3, 1, 84},
    {9, 0, 0.5, 84}, {9, 0.5, 0.5, 81}, {9, 1, 2, 79}, {9, 3, 1, 74},
    {10, 0, 0.5, 74}, {10, 0.5, 0.5, 79}, {10, 1, 2, 84}, {10, 3, 1, 81},
    {11, 0, 0.5, 81}, {11, 0.5, 0.5, 79}, {11, 1, 2, 77}, {11, 3, 1, 74},
    // A'': the third bar's rhythm again, a half cadence, and a pickup back into bar 1
    {12, 0, 1, 74}, {12, 1, 1, 79}, {12, 2, 1, 84}, {12, 3, 0.5, 81}, {12, 3.5, 0.5, 79},
    {13, 0, 1.5, 77}, {13, 1.5, 0.5, 74}, {13, 2, 1, 77}, {13, 3, 1, 81},
    {14, 0, 1.5, 79}, {14, 1.5, 0.5, 77}, {14, 2, 2, 79},
    {15, 0, 2, 74}, {15, 3, 0.5, 67}, {15, 3.5, 0.5, 69},
};

constexpr bool ScoreInScale()
{
    for (const Chord& c : Chords) {
        for (int n : c.pad) {
            if (!InScale(n)) {
                return false;
            }
        }
        if (!InScale(c.bass[0]) || !InScale(c.bass[1])) {
            return false;
        }
    }
    for (const Note& n : Tune) {
        if (!InScale(n.pitch)) {
            return false;
        }
    }
    return true;
}
static_assert(ScoreInScale(), "a note outside F major pentatonic");

// The pluck's order through the chord's four notes, one an eighth.
constexpr int PluckOrder[] = {0, 1, 2, 3, 1, 2, 3, 2};
constexpr int PluckFromBar = 4;

double BarSeconds() { return BeatSeconds() * BeatsPerBar; }

Signal PadPart(size_t frames)
{
    Signal s(frames);
    for (int bar = 0; bar < BarCount; ++bar) {
        for (int pitch : Chords[bar].pad) {
            // Held to the bar line, then released into the next chord.
            AddNote(s, Pad, bar * BarSeconds(), BarSeconds() - 0.3, pitch, 0.1);
        }
    }
    FilterCyclic(s, Kind::LowPass, 1500.0, 0.6);
    return s;
}

Signal BassPart(size_t frames, NoiseSource& noise)
{
    Signal s(frames);
    for (int bar = 0; bar < BarCount; ++bar) {
        const double at = bar * BarSeconds();
        AddNote(s, Bass, at, 1.8 * BeatSeconds(), Chords[bar].bass[0], 0.3 * noise.Range(0.95, 1.05));
        AddNote(s, Bass, at + 2.0 * BeatSeconds(), 1.6 * BeatSeconds(), Chords[bar].bass[1],
                0.22 * noise.Range(0.95, 1.05));
    }
    return s;
}

Signal TunePart(size_t frames, NoiseSource& noise)
{
    Signal s(frames);
    for (const Note& note : Tune) {
        // A touch of a player's unevenness, and downbeats a little stronger.
        const double at = note.bar * BarSeconds() + note.beat * BeatSeconds() + noise.Range(-0.006, 0.006);
        const double accent = note.beat == 0.0 ? 1.0 : (note.beat == 2.0 ? 0.92 : 0.84);
        const double length = std::max(note.beats * BeatSeconds(), 0.45);
        AddNote(s, Mallet, std::max(at, 0.0), length, note.pitch, 0.42 * accent * noise.Range(0.92, 1.0));
    }
    FilterCyclic(s, Kind::LowPass, 5000.0, 0.7);
    return s;
}

Signal PluckPart(size_t frames, NoiseSource& noise)
{
    Signal s(frames);
    const double eighth = 0.5 * BeatSeconds();
    for (int bar = PluckFromBar; bar < BarCount; ++bar) {
        for (int k = 0; k < 2 * BeatsPerBar; ++k) {
            const int pitch = Chords[bar].pad[size_t(PluckOrder[k])] + 12;
            const double at = bar * BarSeconds() + k * eighth + noise.Range(0.0, 0.008);
            const double level = (k % 2 == 0 ? 1.0 : 0.75) * noise.Range(0.9, 1.0);
            AddNote(s, Pluck, at, eighth, pitch, 0.14 * level);
        }
    }
    return s;
}
} // namespace

int BeatFrames() { return int(std::lround(BeatSeconds() * SampleRate)); }
int LoopFrames() { return BeatFrames() * BeatsPerBar * BarCount; }

Signal Build()
{
    NoiseSource noise(2001);
    const auto frames = size_t(LoopFrames());
    const Signal pad = PadPart(frames);
    const Signal bass = BassPart(frames, noise);
    const Signal tune = TunePart(frames, noise);
    const Signal pluck = PluckPart(frames, noise);

    Signal send(frames);
    Synth::Mix(send, tune, 1.0);
    Synth::Mix(send, pluck, 0.9);
    Synth::Mix(send, pad, 0.3);
    const Signal room = Room(send);

    Signal mix(frames);
    Synth::Mix(mix, pad, 1.0);
    Synth::Mix(mix, bass, 1.0);
    Synth::Mix(mix, tune, 1.0);
    Synth::Mix(mix, pluck, 1.0);
    Synth::Mix(mix, room, 0.35);
    FilterCyclic(mix, Kind::HighPass, 35.0, 0.7); // nothing a phone cannot play, and no offset
    Synth::Normalise(mix, 0.5);
    return mix;
}

std::vector<uint8_t> EncodeWav(const Signal& samples)
{
    return Wav::EncodePcm16Mono(Wav::Quantise(samples), SampleRate);
}

} // namespace voralind::BackgroundMusic
