// The sound generator: one WAV per sound identifier, 16-bit mono at 44.1 kHz, short,
// never clipped, one-shots that start and end in silence, loops whose end runs into
// their start without a click, and the same bytes on every run.
//
// Ideas for future tests: a loudness balance between the one-shots (perceptual, not
// peak); the pop's pitch range staying pleasant at the pitches the tracing game uses.
#include "GeneratedContent.h"
#include "LoopSeam.h"

#include "platform/audio/AudioClip.h"
#include "tools/sounds/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace voralind {
namespace {

using GeneratedContent::Sounds;
using LoopSeam::MeasureSeam;
using LoopSeam::Seam;

const SoundBank::Sound& SoundNamed(std::string_view name)
{
    for (const SoundBank::Sound& s : Sounds()) {
        if (s.name == name) {
            return s;
        }
    }
    ADD_FAILURE() << "no sound " << name;
    static const SoundBank::Sound none;
    return none;
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
std::string Tag(const std::vector<uint8_t>& b, size_t at)
{
    return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

std::vector<float> Decoded(const std::vector<int16_t>& q)
{
    std::vector<float> out(q.size());
    std::transform(q.begin(), q.end(), out.begin(), [](int16_t v) { return float(v) / 32767.0f; });
    return out;
}

TEST(SoundBankTest, MakesOneSoundPerIdentifierInTheIdentifiersOrder)
{
    const char* expected[] = {"Sold",      "Click1",      "Click2",  "Brush1",  "Brush2",    "Ceramic", "Positive1",
                              "Positive2", "ClayFalling", "Cutting", "Furnace", "GonchKrug", "Stars",   "Destroy"};
    ASSERT_EQ(Sounds().size(), std::size(expected));
    for (size_t i = 0; i < Sounds().size(); ++i) {
        EXPECT_EQ(Sounds()[i].name, expected[i]);
        EXPECT_EQ(SoundBank::Names[i], expected[i]);
    }
}

TEST(SoundBankTest, OnlyTheWorkSoundsAndTheStoveLoop)
{
    // The stove's sound plays on the looping channel while the plate bakes.
    for (const SoundBank::Sound& s : Sounds()) {
        const bool work = s.name == "GonchKrug" || s.name == "Brush1" || s.name == "Cutting" || s.name == "Furnace";
        EXPECT_EQ(s.isLoop, work) << s.name;
        EXPECT_EQ(SoundBank::IsLoop(s.name), work) << s.name;
    }
}

TEST(SoundBankTest, WavFilesAre16BitMonoAt44100WithOnlyTheirSamples)
{
    for (const SoundBank::Sound& s : Sounds()) {
        SCOPED_TRACE(s.name);
        const std::vector<uint8_t> wav = SoundBank::EncodeWav(s);
        ASSERT_EQ(wav.size(), Wav::HeaderBytes + 2 * s.samples.size());
        EXPECT_EQ(Tag(wav, 0), "RIFF");
        EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Tag(wav, 8), "WAVE");
        EXPECT_EQ(Tag(wav, 12), "fmt ");
        EXPECT_EQ(Read32(wav, 16), 16u);
        EXPECT_EQ(Read16(wav, 20), 1u); // PCM
        EXPECT_EQ(Read16(wav, 22), 1u); // mono
        EXPECT_EQ(Read32(wav, 24), 44100u);
        EXPECT_EQ(Read32(wav, 28), 88200u);
        EXPECT_EQ(Read16(wav, 32), 2u);
        EXPECT_EQ(Read16(wav, 34), 16u);
        EXPECT_EQ(Tag(wav, 36), "data");
        EXPECT_EQ(Read32(wav, 40), 2 * s.samples.size());

        // The engine reads it back to the same samples.
        const auto clip = AudioClip::LoadWav(wav, s.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        ASSERT_EQ(clip->FrameCount(), int64_t(s.samples.size()));
        for (size_t i = 0; i < s.samples.size(); i += 997) {
            EXPECT_NEAR(clip->Sample(int64_t(i), 0), s.samples[i], 1.0f / 16384.0f) << "frame " << i;
        }
    }
}

TEST(SoundBankTest, QuantisingRoundsAndClampsToSixteenBits)
{
    const float in[] = {0.0f, 1.0f, -1.0f, 1.5f, -2.0f, 0.5f, -0.25f, 1e-6f};
    const std::vector<int16_t> out = Wav::Quantise(in);
    const std::vector<int16_t> expected{0, 32767, -32767, 32767, -32767, 16384, -8192, 0};
    EXPECT_EQ(out, expected);
}

struct LengthCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(SoundBankTest, LengthsSuitWhereEachIsPlayed)
{
    // Clicks answer a tap at once; the pop repeats quickly; loops are long enough that
    // their repetition is not obvious; nothing drags on.
    const LengthCase cases[] = {
        {"Click1", 0.02, 0.1}, {"Click2", 0.02, 0.1}, {"Destroy", 0.1, 0.35},  {"ClayFalling", 0.2, 0.8},
        {"Ceramic", 0.3, 1.0}, {"Brush2", 0.3, 0.8},  {"Positive1", 0.5, 1.3}, {"Positive2", 0.5, 1.3},
        {"Sold", 0.6, 1.5},    {"Stars", 0.8, 2.0},   {"Furnace", 1.0, 2.5},   {"GonchKrug", 1.5, 3.0},
        {"Brush1", 1.0, 2.5},  {"Cutting", 1.0, 2.5},
    };
    for (const LengthCase& c : cases) {
        const double seconds = double(SoundNamed(c.name).samples.size()) / 44100.0;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
    }
}

TEST(SoundBankTest, NothingClipsAndEverythingIsAudible)
{
    for (const SoundBank::Sound& s : Sounds()) {
        const std::vector<int16_t> q = Wav::Quantise(s.samples);
        const int peak =
            std::accumulate(q.begin(), q.end(), 0, [](int m, int16_t v) { return std::max(m, std::abs(int(v))); });
        EXPECT_LT(peak, int(0.95 * 32767)) << s.name << " has no headroom";
        EXPECT_GT(peak, int(0.3 * 32767)) << s.name << " is too quiet";
    }
}

TEST(SoundBankTest, HasNoOffsetThatWouldThumpWhenStartedOrStopped)
{
    for (const SoundBank::Sound& s : Sounds()) {
        const double mean = std::accumulate(s.samples.begin(), s.samples.end(), 0.0) / double(s.samples.size());
        EXPECT_LT(std::fabs(mean), 0.005) << s.name;
    }
}

TEST(SoundBankTest, OneShotsStartAndEndInSilence)
{
    for (const SoundBank::Sound& s : Sounds()) {
        if (s.isLoop) {
            continue;
        }
        SCOPED_TRACE(s.name);
        const std::vector<int16_t> q = Wav::Quantise(s.samples);
        EXPECT_EQ(q.front(), 0);
        EXPECT_EQ(q.back(), 0);
        // The first and last ten samples move gently: no step at the very edge.
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_LT(std::abs(q[i + 1] - q[i]), 2000) << "start " << i;
            EXPECT_LT(std::abs(q[q.size() - 1 - i] - q[q.size() - 2 - i]), 2000) << "end " << i;
        }
    }
}

TEST(SoundBankTest, LoopsJoinTheirEndToTheirStartWithoutAClick)
{
    for (const SoundBank::Sound& s : Sounds()) {
        if (!s.isLoop) {
            continue;
        }
        SCOPED_TRACE(s.name);
        const std::vector<float> shipped = Decoded(Wav::Quantise(s.samples));
        const Seam seam = MeasureSeam(shipped);
        EXPECT_LE(seam.step, 1.0);
        EXPECT_LE(seam.slopeChange, 1.0);
        // Nor does a loop fade at its ends, which would pulse once per repeat.
        const size_t edge = 2205; // 50 ms
        std::vector<float> ends(shipped.end() - long(edge), shipped.end());
        ends.insert(ends.end(), shipped.begin(), shipped.begin() + long(edge));
        EXPECT_GT(Synth::Rms(ends), 0.5 * Synth::Rms(shipped));
    }
}

TEST(SoundBankTest, SeamMeasureFlagsALoopThatDoesNotJoin)
{
    // 440.5 cycles of a sine over the loop: it ends half a cycle out of step.
    std::vector<float> broken(44100);
    for (size_t i = 0; i < broken.size(); ++i) {
        broken[i] = float(0.5 * std::sin(2.0 * std::numbers::pi * 440.5 * double(i) / 44100.0 + 1.0));
    }
    const Seam seam = MeasureSeam(broken);
    EXPECT_GT(std::max(seam.step, seam.slopeChange), 2.0);
}

TEST(SoundBankTest, BuildsTheSameSamplesEveryTimeAndAlone)
{
    for (std::string_view name : {"Cutting", "Stars", "GonchKrug"}) {
        const std::optional<SoundBank::Sound> again = SoundBank::Build(name);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->samples, SoundNamed(name).samples) << name;
    }
}

TEST(SoundBankTest, NamesThatAreNoSoundBuildNothing)
{
    for (std::string_view name : {"Click3", "click1", "", "GonchKrug.wav"}) {
        EXPECT_FALSE(SoundBank::Build(name).has_value()) << name;
        EXPECT_FALSE(SoundBank::IsLoop(name)) << name;
    }
}

TEST(SoundBankTest, AllSoundsTogetherStaySmall)
{
    size_t total = 0;
    for (const SoundBank::Sound& s : Sounds()) {
        total += SoundBank::EncodeWav(s).size();
    }
    EXPECT_LT(total, size_t(1500) * 1024);
}

// Why loops filter cyclically: noise filtered once starts from a resting filter and
// breaks at the seam; filtered over the loop twice, it joins.
TEST(SynthTest, CyclicFilteringJoinsFilteredNoiseAtTheSeam)
{
    NoiseSource noise(5);
    const Synth::Signal white = Synth::WhiteNoise(44100, noise);
    Synth::Signal once = white;
    Synth::Filter(once, Biquad::Kind::LowPass, 150.0, 0.7, false);
    Synth::Signal cyclic = white;
    Synth::Filter(cyclic, Biquad::Kind::LowPass, 150.0, 0.7, true);
    EXPECT_GT(MeasureSeam(once).step, 2.0);
    EXPECT_LE(MeasureSeam(cyclic).step, 1.0);
    EXPECT_LE(MeasureSeam(cyclic).slopeChange, 1.0);
}

TEST(SynthTest, LoopTonesCompleteWholeCycles)
{
    Synth::Signal s(30000);
    Synth::AddLoopTone(s, 333.3, 0.5, 0.4, 0.3, 2.2);
    const Seam seam = MeasureSeam(s);
    EXPECT_LE(seam.step, 1.0);
    EXPECT_LE(seam.slopeChange, 1.0);
}

TEST(SynthTest, PeriodicSmoothNoiseJoinsAndStaysInRange)
{
    NoiseSource noise(9);
    const Synth::Signal s = Synth::SmoothNoise(20000, 12, noise, true);
    EXPECT_LE(MeasureSeam(s).step, 1.0);
    EXPECT_LE(MeasureSeam(s).slopeChange, 1.0);
    for (float v : s) {
        ASSERT_LE(std::fabs(v), 1.0f);
    }
}

TEST(SynthTest, TonesRingAtTheirPitch)
{
    // A 1 kHz tone crosses zero 2000 times a second.
    Synth::Signal s(44100);
    Synth::AddTone(s, {.frequency = 1000.0, .attack = 0.001, .hold = 2.0, .decay = 1.0});
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    EXPECT_NEAR(crossings, 2000, 2);
}

TEST(SynthTest, FadesReachSilenceAtTheEdges)
{
    Synth::Signal s(1000, 0.8f);
    Synth::FadeIn(s, 0.002);
    Synth::FadeOut(s, 0.002);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_FLOAT_EQ(s[500], 0.8f);
    EXPECT_LT(s[10], s[40]);
}

} // namespace
} // namespace voralind
