// Scale tweens: eased from the current scale to a target over a duration.
#include "platform/Animation.h"
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Runs scale tweens on one button in an empty scene, stepping the game and reading the scale back
// through ScaleX. A tween starts from the scale it finds, 1 for a new object, and moves only as
// frames pass, unless Kill completes it at once. The handle from ScaleTo tells whether a tween
// still runs and lets a test end it.
class TweenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        button = SceneObject::Create("Button");
    }
    float ScaleX() const { return button->GetTransform().LocalScale().x; }
    SceneObject* button = nullptr;
};

TEST_F(TweenTest, ScalesToTheTargetOverTheDuration)
{
    bool done = false;
    // The callback writes to a local by reference, so the tween has to finish before this function
    // returns; the 18 frames below cover its 0.3 s.
    const TweenHandle tween = Tweens::ScaleTo(button->GetTransform(), Vector3(0.0f), 0.3f, Ease::Linear, [&] { done = true; });
    EXPECT_TRUE(Tweens::IsActive(tween));
    Step(9); // 0.15 s
    // Half of the time, linear: from 1 to 0 gives 0.5.
    EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    Step(9);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tweens::IsActive(tween));
}

TEST_F(TweenTest, EasesChangeThePathNotTheEnds)
{
    struct Case {
        Ease ease;
        float atHalf; // progress at half the time
    };
    // At half time InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it, 1 - 0.25 = 0.75.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                         Case{Ease::InOutQuad, 0.5f}}) {
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << int(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f); // overshoots
}

TEST_F(TweenTest, ZeroDurationArrivesInTheNextFrame)
{
    Tweens::ScaleTo(button->GetTransform(), Vector3(2.0f), 0.0f);
    // ScaleTo itself leaves the scale alone, even with no duration to wait for.
    EXPECT_EQ(ScaleX(), 1.0f);
    Step();
    EXPECT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes)
{
    const TweenHandle a = Tweens::ScaleTo(button->GetTransform(), Vector3(0.0f), 1.0f, Ease::Linear);
    Step(30);
    Tweens::Kill(a);
    const float at = ScaleX();
    Step(60);
    EXPECT_EQ(ScaleX(), at);
    bool done = false;
    const TweenHandle b = Tweens::ScaleTo(button->GetTransform(), Vector3(3.0f), 1.0f, Ease::Linear, [&] { done = true; });
    Tweens::Kill(b, true);
    // Killing with true jumps to the target and runs the callback inside the call; no frame is
    // stepped in between.
    EXPECT_EQ(ScaleX(), 3.0f);
    EXPECT_TRUE(done);
    Tweens::ScaleTo(button->GetTransform(), Vector3(1.0f), 1.0f);
    Tweens::ScaleTo(button->GetTransform(), Vector3(1.0f), 1.0f);
    // Two tweens on the same transform live side by side, so both are counted.
    EXPECT_EQ(Tweens::KillAll(button->GetTransform()), 2);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTween)
{
    const TweenHandle t = Tweens::ScaleTo(button->GetTransform(), Vector3(0.0f), 1.0f);
    Destroy(button);
    Step(2);
    EXPECT_FALSE(Tweens::IsActive(t));
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObject)
{
    Tweens::ScaleTo(button->GetTransform(), Vector3(0.0f), 0.5f, Ease::Linear);
    button->SetActive(false);
    Game().StepSeconds(0.5f);
    // The tween is advanced by the game and not by the button, so it ends on time although the
    // button is inactive.
    EXPECT_EQ(ScaleX(), 0.0f);
}

} // namespace
} // namespace voralind::testing
