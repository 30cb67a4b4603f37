// AnimationCurve: values between authored keys, steps and wrapping.
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// These tests sample an AnimationCurve at chosen times and compare the result with values worked
// out by hand. Keys reach a curve through a factory (Polyline, EaseInOut, Steps, Linear), a brace
// list or AddKey, and Evaluate then reads them. Inside the key range the slopes or steps shape the
// value; outside it the wrap modes decide, and a polyline left at its defaults holds its end keys.
TEST(AnimationCurveTest, EmptyCurveIsZeroAndOneKeyIsConstant)
{
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve one{{0.5f, 2.0f}};
    EXPECT_EQ(one.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(one.Evaluate(10.0f), 2.0f);
}

TEST(AnimationCurveTest, PolylineIsStraightBetweenKeys)
{
    const AnimationCurve c = AnimationCurve::Polyline({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
    struct Case {
        float t;
        float value;
    };
    for (const Case k : {Case{0.0f, 0.0f}, Case{0.25f, 2.5f}, Case{1.0f, 10.0f}, Case{1.5f, 5.0f}, Case{2.0f, 0.0f},
                         Case{-1.0f, 0.0f}, Case{3.0f, 0.0f}}) {
        EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-5f) << "t = " << k.t;
    }
}

TEST(AnimationCurveTest, HermiteUsesTheKeysSlopes)
{
    // Flat ends: the classic smoothstep, 0.5 in the middle but slow at the ends.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // 0.03 - 0.002 = 0.028, well below the 0.1 a straight line would give.
    EXPECT_NEAR(ease.Evaluate(0.1f), 0.028f, 1e-4f); // 3t² − 2t³
    // A steep start overshoots the straight line early on.
    const AnimationCurve steep{{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // With a start slope of 3 the Hermite sum is 0.140625 * 3 + 0.15625, about 0.578.
    EXPECT_GT(steep.Evaluate(0.25f), 0.25f);
    EXPECT_NEAR(steep.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, SteppedKeysHoldUntilTheNext)
{
    const AnimationCurve c = AnimationCurve::Steps({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(c.Evaluate(0.49f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(c.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatOrMirrorOutsideTheKeys)
{
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.SetPostWrapMode(CurveWrapMode::Loop);
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    c.SetPostWrapMode(CurveWrapMode::PingPong);
    // Mirrored at the last key: 2 - 1.25 = 0.75, where Loop gave 0.25.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    c.SetPreWrapMode(CurveWrapMode::Loop);
    // Times before the first key use the pre mode alone, so the PingPong still set for the other
    // end plays no part: -0.25 + 1 = 0.75.
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndReplacesSameTime)
{
    AnimationCurve c;
    c.AddKey({1.0f, 5.0f});
    c.AddKey({0.0f, 1.0f});
    c.AddKey({1.0f, 7.0f});
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[1].value, 7.0f);
}

} // namespace
} // namespace voralind::testing
