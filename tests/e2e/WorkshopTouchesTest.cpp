// Molding and rim shaping played from start to end in the real workshop by the touch
// scripts the screenshots use, as the game program plays them (--script).
#include "app/TouchScript.h"
#include "crafting/BaseInGamePanel.h"
#include "crafting/SimpleProgressBarUI.h"
#include "tests/crafting/WorkshopPlay.h"

namespace voralind::testing {
namespace {

// Plays touch scripts from the tools folder on the workshop and checks the plate, the money and
// the stage they lead to. Script loads one, and Play steps the game frame by frame, handing the
// script the engine's clock and input after each step. Play measures by the engine's clock itself,
// while the repeat test, which loads the workshop twice, subtracts the time at which each run
// began.
class WorkshopTouchesTest : public WorkshopPlay {
protected:
    TouchScript Script(const char* name)
    {
        std::string error;
        std::optional<TouchScript> script =
            TouchScript::Load(std::filesystem::path(VORALIND_ASSET_DIR).parent_path() / "tools/scripts" / name, error);
        EXPECT_TRUE(script) << error;
        // A failed load has already failed the test; the empty script lets the caller run on
        // without reading an empty optional.
        return script ? *script : TouchScript{};
    }
    // Steps the game until `seconds` of game time, playing the script after every frame.
    void Play(TouchScript& script, float seconds)
    {
        // The small slack absorbs rounding in the summed frame times: a clock a hair short of 5
        // seconds would otherwise add a 301st frame.
        while (GetEngine().Time() < double(seconds) - 1e-6) {
            Step();
            script.Play(GetEngine().Time(), GetEngine().Input());
        }
    }
    std::vector<float> Weights() { return PlateMesh().BlendShapeWeights(); }
};

TEST_F(WorkshopTouchesTest, AShortRubMoldsTheClayAboutHalfWay)
{
    Load();
    TouchScript script = Script("molding-half.touches");
    Play(script, 5.0f); // the screenshot's 300 frames
    ASSERT_NE(Clay(), nullptr) << "not finished";
    EXPECT_GT(Clay()->Progress(), 0.35f);
    EXPECT_LT(Clay()->Progress(), 0.65f);
    EXPECT_EQ(Clay()->InertiaSeconds() <= 0.0f, true) << "the inertia has run out: the shape holds";
}

TEST_F(WorkshopTouchesTest, TheWholeClayAndRimAreShapedByTouches)
{
    Load(EdgeTypeEnum::WAVY, 6);
    TouchScript script = Script("mold-and-shape.touches");
    Play(script, 15.0f);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Clay(), nullptr) << "molded";
    ASSERT_NE(Rim(), nullptr);
    EXPECT_TRUE(Rim()->IsFinished());
    EXPECT_FALSE(Rim()->Enabled());
    EXPECT_EQ(PlateMesh().GetBlendShapeWeight(17), 100.0f);
    EXPECT_EQ(StageEvents("Molding"), 1);
    EXPECT_EQ(StageEvents("Shaping"), 1);
    const int money = Manager().Params()->Money();
    // Molding pays 15 or 25 here and the rim its bonus of 15, checked below, so the total is 30 or
    // 40.
    EXPECT_TRUE(money == 15 + 15 || money == 25 + 15) << money;
    ASSERT_NE(Manager().StateMachine()->Current(), nullptr);
    EXPECT_EQ(Manager().StateMachine()->Current()->StateType(), GameStateEnum::CUTTING);
    EXPECT_EQ(Canvas().FindPanel(InGamePanelType::MoldingEdge)->ProgressBar()->ReceivedBonusMoney(), 15);
}

TEST_F(WorkshopTouchesTest, AScriptedCraftRepeatsExactly)
{
    std::vector<float> first;
    int firstMoney = 0;
    for (int run = 0; run < 2; ++run) {
        Load(EdgeTypeEnum::WAVY, 6);
        TouchScript script = Script("mold-and-shape.touches");
        // Elapsed time drives both the loop and the script, so the two runs meet the same touches
        // at the same moments whatever the clock shows after loading.
        const double start = GetEngine().Time();
        while (GetEngine().Time() - start < 15.0 - 1e-6) {
            Step();
            script.Play(GetEngine().Time() - start, GetEngine().Input());
        }
        if (run == 0) {
            first = Weights();
            firstMoney = Manager().Params()->Money();
        } else {
            // The weights are compared exactly, with no tolerance: the slightest drift between
            // runs is a failure.
            EXPECT_EQ(Weights(), first);
            EXPECT_EQ(Manager().Params()->Money(), firstMoney);
        }
    }
}

} // namespace
} // namespace voralind::testing
