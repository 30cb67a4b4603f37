// The result display: the order's stars popping in one after another, the level bar
// gliding to its share with its left text counting up, and "Max" at the top level.
#include "crafting/ResultStarsScript.h"
#include "platform/Core.h"
#include "progress/MegaGameData.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Runs the result display in frames of 1/60 s and checks its stars, bar and texts. SetUp builds
// the display hidden; Show puts an order with the given stars into MegaGameData and then activates
// the object, which starts the script. Player and level values therefore have to be set before
// Show. MegaGameData is state shared between tests, so it is reset both before and after a test.
constexpr float Frame = 1.0f / 60.0f;

// A half-second growth from nothing to full size. The length feeds the timing below: 0.53 of 0.5 s
// puts 0.265 s between two pops.
AnimatorControllerPtr Pop()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pop";
    clip->length = 0.5f;
    clip->tracks = {AnimationTrack::Vector("", AnimatedProperty::LocalScale, {{0.0f, Vector3(0.0f)}, {0.5f, Vector3(1.0f)}})};
    auto machine = std::make_shared<AnimatorController>();
    machine->states = {{"Pop", clip}};
    machine->defaultState = "Pop";
    return machine;
}

class ResultStarsScriptTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        MegaGameData::Reset();
        LoadScene([this](Engine& engine) {
            display = engine.CreateObject("Result");
            std::array<SceneObject*, ResultStarsScript::StarCount> objects{};
            for (int i = 0; i < ResultStarsScript::StarCount; ++i) {
                objects[size_t(i)] = engine.CreateObject(Concat("Star ", i), &display->GetTransform());
                objects[size_t(i)]->AddComponent<Animator>(Pop())->SetEnabled(false);
            }
            bar = engine.CreateObject("Bar", &display->GetTransform())->AddComponent<Image>();
            bar->SetFillAmount(0.0f); // the bar starts empty
            left = engine.CreateObject("Left", &display->GetTransform())->AddComponent<Text>();
            right = engine.CreateObject("Right", &display->GetTransform())->AddComponent<Text>();
            script = display->AddComponent<ResultStarsScript>();
            script->SetStarObjects(objects);
            script->SetProgressBarImage(bar);
            script->SetTexts(left, right);
            // Only the third curve differs, so the curve test can tell that three stars picked it;
            // one and two stars share the same line here.
            script->SetCurves(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                              AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
            display->SetActive(false);
        });
    }
    void TearDown() override
    {
        MegaGameData::Reset();
        GameTest::TearDown();
    }
    void Show(int32_t stars)
    {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->Stars = stars;
        // The order must be in place before the activation below, which is when the script picks
        // it up. Activation needs a hidden display, so a second Show in a test is preceded by
        // SetActive(false).
        MegaGameData::SetPlateInfo(order);
        display->SetActive(true);
    }
    bool Shown(int star) { return script->StarObject(star)->GetComponent<Animator>()->Enabled(); }

    SceneObject* display = nullptr;
    ResultStarsScript* script = nullptr;
    Image* bar = nullptr;
    Text* left = nullptr;
    Text* right = nullptr;
};

TEST_F(ResultStarsScriptTest, TheStarsPopInOneAfterAnother)
{
    Show(2);
    EXPECT_EQ(script->Stars(), 2.0f);
    Step(int(1.0f / Frame) - 1);
    EXPECT_FALSE(Shown(0)) << "a second passes first";
    Step(2);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1)) << "the next waits for the first to pass 0.53 of its pop";
    // 0.265 s is 15.9 frames, cut to 15 by the cast; the 4 added frames carry the pop past its
    // mark.
    Step(int(0.53f * 0.5f / Frame) + 4);
    EXPECT_TRUE(Shown(1));
    Step(120);
    EXPECT_FALSE(Shown(2)) << "two stars, two pops";
}

TEST_F(ResultStarsScriptTest, ShownAgainTheStarsCountFromNone)
{
    Show(3);
    Step(180);
    ASSERT_TRUE(Shown(2));
    display->SetActive(false);
    Show(1);
    EXPECT_FALSE(Shown(0));
    Step(180);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(ResultStarsScriptTest, TheCurveFollowsTheStars)
{
    for (int32_t stars : {1, 2, 3}) {
        display->SetActive(false);
        Show(stars);
        // A quarter of the way along, the eased curve lies below the straight one. At 0.5 both
        // would read 0.5 and the choice would not show.
        const float expected = stars == 3 ? AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(0.25f) : 0.25f;
        EXPECT_FLOAT_EQ(script->ChosenCurve().Evaluate(0.25f), expected) << stars;
    }
}

TEST_F(ResultStarsScriptTest, TheBarGlidesToItsShareOverAsManySecondsAsStars)
{
    UserInfo player;
    player.SetStars(4.0f);
    MegaGameData::SetUserInfo(player);
    MegaGameData::SetStarsToCurrentLevel(10.0f);
    Show(3);
    EXPECT_EQ(left->GetText(), "4");
    EXPECT_EQ(right->GetText(), "10");
    // The glide starts after 0.7 s, so this lands about 1.5 s into its 3 s.
    Step(int(0.7f / Frame) + int(1.5f / Frame));
    EXPECT_NEAR(bar->FillAmount(), 0.25f, 0.02f) << "half of 3 / (10 - 4) after half of 3 s";
    EXPECT_EQ(left->GetText(), "5") << "4 + 1.5 counted so far";
    Step(int(2.0f / Frame));
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(left->GetText(), "7");
}

TEST_F(ResultStarsScriptTest, AtTheTopLevelTheBarIsFullAndSaysMax)
{
    MegaGameData::SetIsMaxLevel(true);
    Show(2);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_EQ(left->GetText(), "Max");
    EXPECT_EQ(right->GetText(), "Max");
}

TEST_F(ResultStarsScriptTest, ALevelAlreadyReachedFillsTheBarInsteadOfBreakingIt)
{
    // The target is stars / (toLevel - total), held to 1: 3 / (10 - 4) = 0.5, and 3 / (10 - 9) = 3
    // becomes 1. A gap of zero or less, as in 5 - 5 or 4 - 6, gives 1 as well.
    const struct {
        float stars, toLevel, total, target;
    } cases[] = {{3.0f, 10.0f, 4.0f, 0.5f}, {3.0f, 10.0f, 9.0f, 1.0f}, {2.0f, 5.0f, 5.0f, 1.0f},
                 {2.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 4.0f, 6.0f, 1.0f}, {0.0f, 4.0f, 2.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResultStarsScript::BarTarget(c.stars, c.toLevel, c.total), c.target)
            << c.stars << " stars, " << c.toLevel << " to the level, " << c.total << " so far";
    }
    // The game's own values (no level set): the bar ends full, never NaN.
    Show(2);
    // 3 s cover the 0.7 s wait and the 2 s glide of two stars.
    Step(int(3.0f / Frame));
    EXPECT_NEAR(bar->FillAmount(), 1.0f, 1e-4f);
    // The count stays at 0 here even though two stars came in.
    EXPECT_EQ(left->GetText(), "0");
    EXPECT_EQ(right->GetText(), "0");
}

TEST_F(ResultStarsScriptTest, NumbersAreWrittenAsShortAsTheyAre)
{
    EXPECT_EQ(ResultStarsScript::NumberText(12.0f), "12");
    EXPECT_EQ(ResultStarsScript::NumberText(2.5f), "2.5");
    EXPECT_EQ(ResultStarsScript::NumberText(0.0f), "0");
}

} // namespace
} // namespace voralind::testing
