// The background music generator: a calm loop of 30-45 s that fits in 2 MB, never
// clips, has no offset, joins its end to its start without a click or a change of
// level, comes out the same on every run, and is the file the scenes load.
#include "GeneratedContent.h"
#include "LoopSeam.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "scenes/SceneAudio.h"
#include "tools/sounds/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace voralind {
namespace {

using GeneratedContent::Music;

// The seam against the music right around it: the step from the last sample to the
// first, and the bends (second differences) that straddle it, each divided by the
// largest such value among the `window` neighbours on each side; the larger ratio.
// The whole loop's largest step (a mallet's onset, say) would hide a small click; the
// neighbourhood does not, and a break in a slow wave shows as a bend even where the
// step happens to be small.
double LocalSeam(std::span<const float> x, size_t window)
{
    const size_t n = x.size();
    auto at = [&](long i) { return double(x[size_t((i + long(n)) % long(n))]); };
    auto step = [&](long i) { return std::fabs(at(i + 1) - at(i)); };
    auto bend = [&](long i) { return std::fabs(at(i + 1) - 2.0 * at(i) + at(i - 1)); };
    double largestStep = 1e-9;
    double largestBend = 1e-9;
    for (long k = 2; k < long(window); ++k) {
        largestStep = std::max({largestStep, step(k), step(-1 - k)});
        largestBend = std::max({largestBend, bend(k), bend(-1 - k)});
    }
    const double seamStep = step(-1);
    const double seamBend = std::max(bend(0), bend(-1));
    return std::max(seamStep / largestStep, seamBend / largestBend);
}

double RmsOf(std::span<const float> x)
{
    const double sum = std::accumulate(x.begin(), x.end(), 0.0, [](double a, float v) { return a + double(v) * v; });
    return std::sqrt(sum / double(std::max<size_t>(x.size(), 1)));
}

std::vector<float> Shipped()
{
    const std::vector<int16_t> q = Wav::Quantise(Music());
    std::vector<float> out(q.size());
    std::transform(q.begin(), q.end(), out.begin(), [](int16_t v) { return float(v) / 32767.0f; });
    return out;
}

TEST(BackgroundMusicTest, LastsLongEnoughNotToTireAndFitsInTwoMegabytes)
{
    const double seconds = double(Music().size()) / BackgroundMusic::SampleRate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 45.0);
    EXPECT_EQ(Music().size(), size_t(BackgroundMusic::LoopFrames()));
    // Whole beats, so the loop's length is the tune's length.
    EXPECT_EQ(BackgroundMusic::LoopFrames() % BackgroundMusic::BeatFrames(), 0);
    EXPECT_LE(BackgroundMusic::EncodeWav(Music()).size(), size_t(2) * 1024 * 1024);
}

TEST(BackgroundMusicTest, StaysBelowFullScaleWithoutAnOffset)
{
    const std::vector<int16_t> q = Wav::Quantise(Music());
    const int peak =
        std::accumulate(q.begin(), q.end(), 0, [](int m, int16_t v) { return std::max(m, std::abs(int(v))); });
    EXPECT_LT(peak, int(0.9 * 32767)) << "no headroom";
    EXPECT_GT(peak, int(0.2 * 32767)) << "too quiet to hear under the volume it plays at";
    const double mean = std::accumulate(Music().begin(), Music().end(), 0.0) / double(Music().size());
    EXPECT_LT(std::fabs(mean), 0.002);
}

TEST(BackgroundMusicTest, EndJoinsStartWithoutAClick)
{
    const std::vector<float> shipped = Shipped();
    const LoopSeam::Seam seam = LoopSeam::MeasureSeam(shipped);
    EXPECT_LE(seam.step, 1.0);
    EXPECT_LE(seam.slopeChange, 1.0);
    EXPECT_LE(LocalSeam(shipped, 220), 1.0); // 10 ms either side
}

TEST(BackgroundMusicTest, LevelCarriesOnAcrossTheSeam)
{
    // 100 ms either side of the seam: no fade out or in (which would pulse once a
    // loop) and no jump of loudness beyond what any bar line brings.
    const std::vector<float> shipped = Shipped();
    const auto edge = size_t(BackgroundMusic::SampleRate / 10);
    const double before = RmsOf(std::span(shipped).last(edge));
    const double after = RmsOf(std::span(shipped).first(edge));
    const double whole = RmsOf(shipped);
    EXPECT_GT(before, 0.4 * whole);
    EXPECT_GT(after, 0.4 * whole);
    EXPECT_LT(std::max(before, after) / std::min(before, after), 2.0);
}

TEST(BackgroundMusicTest, SeamMeasureFlagsMostLoopsCutShort)
{
    // The same music with its last frames dropped ends out of step with its start. Now
    // and then the cut's value and slope happen to line up with the start (which is why
    // the generator makes its seam by construction rather than by search); most do not.
    const size_t drops[] = {3, 5, 7, 11, 17, 29, 41, 66, 97, 150, 211, 301, 401, 557, 701, 997, 1301, 1777, 2205, 3001};
    const std::vector<float> shipped = Shipped();
    int flagged = 0;
    for (const size_t dropped : drops) {
        const std::span<const float> cut(shipped.data(), shipped.size() - dropped);
        flagged += LocalSeam(cut, 220) > 1.0 ? 1 : 0;
    }
    EXPECT_GE(flagged, int(std::size(drops)) * 3 / 4);
}

TEST(BackgroundMusicTest, BuildsTheSameSamplesEveryTime)
{
    EXPECT_TRUE(BackgroundMusic::Build() == Music());
}

TEST(BackgroundMusicTest, IsTheFileTheScenesPlayAndLoopsThroughTheMixerSmoothly)
{
    EXPECT_EQ(BackgroundMusic::AssetPath, SceneAudio::BackgroundClipPath);
    const AudioClipPtr clip =
        AudioClip::LoadFromFile(GeneratedContent::CommittedAssets() / SceneAudio::BackgroundClipPath);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), BackgroundMusic::SampleRate);
    EXPECT_EQ(clip->FrameCount(), int64_t(Music().size()));

    // Played looping at the device's rate from 50 ms before its end: the output runs
    // through the wrap as smoothly as through the music on either side.
    AudioMixer mixer(48000);
    const double lead = 0.05 * BackgroundMusic::SampleRate;
    mixer.Start(clip, {.loop = true, .startFrame = double(clip->FrameCount()) - lead});
    std::vector<float> out(2 * 4800);
    mixer.Mix(out);
    std::vector<float> left(out.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = out[2 * i];
    }
    const auto wrap = size_t(std::lround(0.05 * 48000));
    double atWrap = 0.0;
    for (size_t i = wrap - 3; i < wrap + 3; ++i) {
        atWrap = std::max(atWrap, std::fabs(double(left[i + 1]) - left[i]));
    }
    double around = 1e-9;
    for (size_t i = wrap - 480; i < wrap + 480; ++i) {
        if (i + 3 < wrap || i >= wrap + 3) {
            around = std::max(around, std::fabs(double(left[i + 1]) - left[i]));
        }
    }
    EXPECT_LE(atWrap, 1.2 * around);
}

} // namespace
} // namespace voralind
