// The stove: the green band's edges, the stars for a share of time in the band, the
// heat under the player's hand, the bake's end, the cooling and the door.
#include "crafting/CraftRules.h"
#include "crafting/StoveDoor.h"
#include "platform/Core.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sdk/Haptics.h"
#include "tests/support/GameTest.h"

#include <cmath>
#include <vector>

namespace voralind::testing {
namespace {

// Checks the stove at two levels. The rule tests call static functions with tables of inputs, no
// scene needed. The fixture tests build a small stove, hold or release the bake button through
// startTimer and OnBakeButtonReleased, and let Step run the frames in which heat, counted time and
// effects change. Frame counts translate directly into heat, since 60 frames make one second and
// one second makes full heat. Initialize has to run before any heating, because the tests read the
// clay material it picks up.
TEST(StoveDoorRules, BandEdgesCountOutsideTheBand)
{
    // 4 s to full heat with the band 0.5..0.75: its edges lie at exactly 2 s and 3 s.
    struct Case {
        float sumTime;
        StoveDoor::Period period;
    };
    // The edge cases are exact in binary: 2 / 4 is 0.5 and 3 / 4 is 0.75, so no rounding can push
    // them to one side. The lower edge still belongs to Below and the upper one already to Above.
    const std::vector<Case> cases = {
        {0.0f, StoveDoor::Below},  {1.99f, StoveDoor::Below}, {2.0f, StoveDoor::Below},
        {2.01f, StoveDoor::Inside}, {2.99f, StoveDoor::Inside}, {3.0f, StoveDoor::Above},
        {4.0f, StoveDoor::Above},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoveDoor::PeriodFor(c.sumTime, 4.0f, 0.5f, 0.75f), c.period) << "heat " << c.sumTime;
    }
}

TEST(StoveDoorRules, StarsFollowTheShareInsideTheBand)
{
    struct Case {
        float score;
        float stars;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {0.29f, 1.0f}, {0.31f, 2.0f}, {0.7f, 2.0f}, {0.71f, 3.0f}, {1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoveDoor::StarsForScore(c.score), c.stars) << "score " << c.score;
    }
}

TEST(StoveDoorRules, FloatScoresAreComparedInDoublePrecision)
{
    // The float nearest 0.3 lies above the double 0.3, so it is no longer "up to 0.3".
    ASSERT_GT(double(0.3f), 0.3);
    EXPECT_EQ(StoveDoor::StarsForScore(0.3f), 2.0f);
    // The float nearest 0.7 lies below the double 0.7, so it is not "above 0.7".
    ASSERT_LT(double(0.7f), 0.7);
    EXPECT_EQ(StoveDoor::StarsForScore(0.7f), 2.0f);
}

TEST(StoveDoorRules, BakingAveragesTheScoreWithTheStoveWithinOneToThree)
{
    struct Case {
        float stars;
        int32_t stove;
        float expected;
    };
    // The plain averages are 1.5, 2, 0.5, 2.5 and 3. Only the third leaves the range: (0 + 1) / 2
    // = 0.5 is raised to 1.
    const std::vector<Case> cases = {
        {0.0f, 3, 1.5f}, {3.0f, 1, 2.0f}, {0.0f, 1, 1.0f}, {3.0f, 2, 2.5f}, {3.0f, 3, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CraftRules::StarsAfterBaking(c.stars, c.stove), c.expected)
            << c.stars << " with stove " << c.stove;
    }
}

// A stove on its own: 1 s to full heat (60 frames), the band 0.5..0.75, 2 s of bake time.
class StoveDoorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Haptics::ResetCounts();
        LoadScene([this](Engine& e) {
            clay = e.CreateObject("Clay");
            auto* renderer = clay->AddComponent<SkinnedMeshRenderer>();
            renderer->SetSharedMaterial(std::make_shared<Material>("Plate"));
            fire = e.CreateObject("Fire");
            for (int i = 0; i < 2; ++i) {
                // The flames are children of the fire object, which is how FlamesPlaying finds
                // them again.
                e.CreateObject("Flame", &fire->GetTransform())->AddComponent<ParticleSystem>();
            }
            smoke = e.CreateObject("Smoke");
            smoke->AddComponent<ParticleSystem>();
            ui = e.CreateObject("BakeUI");
            door = e.CreateObject("Door")->AddComponent<StoveDoor>();
            door->SetDoorEuler(StoveDoor::ClosedRotation);
            door->SetTimerDuration(1.0f);
            door->SetGreenBand(0.5f, 0.75f);
            door->SetOffBoundValue(0.8f);
            door->SetMaxTime(2.0f);
            door->SetClayObject(clay);
            door->SetFireParticles(fire);
            door->SetSmoke(smoke);
            door->SetBakeControls(ui, nullptr);
        });
        // One frame runs before Initialize, so the new objects have been through a frame when the
        // stove takes the clay's material.
        Step();
        door->Initialize();
    }

    // Reads what the shader gets, which is not the same number as SumTime: at a quarter of full
    // heat _heat is already 0.5, while _burned is 0.25.
    float Heat() const { return door->ClayFormingMaterial()->GetFloat("_heat"); }
    // True only when both flames and the smoke play together; a single stopped flame is enough for
    // false.
    bool FlamesPlaying() const
    {
        for (auto* flame : fire->GetComponentsInChildren<ParticleSystem>(true)) {
            if (!flame->IsPlaying()) {
                return false;
            }
        }
        return smoke->GetComponent<ParticleSystem>()->IsPlaying();
    }

    SceneObject* clay = nullptr;
    SceneObject* fire = nullptr;
    SceneObject* smoke = nullptr;
    SceneObject* ui = nullptr;
    StoveDoor* door = nullptr;
};

TEST_F(StoveDoorTest, InitializeTakesTheClaysOwnMaterial)
{
    ASSERT_NE(door->ClayFormingMaterial(), nullptr);
    // Material() is compared rather than the shared material set up in the fixture, because the
    // stove must write to the same instance that the clay's renderer shows.
    EXPECT_EQ(door->ClayFormingMaterial(), clay->GetComponent<SkinnedMeshRenderer>()->Material());
    EXPECT_TRUE(door->ShouldUpdate());
    EXPECT_FLOAT_EQ(door->SumTime(), 0.0f);
}

TEST_F(StoveDoorTest, HoldingHeatsTheClayAndReleasingCoolsIt)
{
    door->startTimer();
    Step(15); // a quarter of full heat
    EXPECT_NEAR(door->SumTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(Heat(), 0.5f, 1e-3f);
    EXPECT_NEAR(door->ClayFormingMaterial()->GetFloat("_burned"), 0.25f, 1e-3f);
    door->OnBakeButtonReleased();
    // Half a second is ample for cooling down from a quarter. The heat then rests at exactly 0 and
    // the timer stops itself, without another call.
    Step(30);
    EXPECT_FLOAT_EQ(door->SumTime(), 0.0f);
    EXPECT_FALSE(door->ProceedTimer());
}

TEST_F(StoveDoorTest, ReleasingBeforeTheBandCountsNothing)
{
    door->startTimer();
    // 20 frames give about 0.33 of full heat, short of the band's lower edge at 0.5, so the bake
    // clock never starts.
    Step(20);
    door->OnBakeButtonReleased();
    Step(60);
    EXPECT_FALSE(door->CountTime());
    EXPECT_FLOAT_EQ(door->TotalTime(), 0.0f);
    EXPECT_TRUE(door->ShouldUpdate());
}

TEST_F(StoveDoorTest, CountingGoesOnBelowTheBandOnceStarted)
{
    door->startTimer();
    // 40 frames give about 0.67, between 0.5 and 0.75. The clock starts at the edge, near frame
    // 30, so by the end of this test it has run for roughly 70 frames, or 1.17 s, and the 2 s bake
    // is still open.
    Step(40); // into the band
    door->OnBakeButtonReleased();
    Step(60); // back to cold
    EXPECT_TRUE(door->CountTime());
    // Heating up to the band is not counted, as the test before this one shows, so this share
    // comes from the time after the heat has dropped out of the band again.
    EXPECT_GT(door->Periods()[StoveDoor::Below], 0.5f);
    EXPECT_GT(door->Periods()[StoveDoor::Inside], 0.0f);
    EXPECT_NEAR(door->TotalTime(),
                door->Periods()[0] + door->Periods()[1] + door->Periods()[2], 1e-4f);
}

TEST_F(StoveDoorTest, HeatStaysWithinFullHeatAndOverheatingPulsesAndBurns)
{
    door->startTimer();
    // Half a second longer than full heat needs, so an unlimited sum would read 1.5. The clock has
    // run for about one second by now, which leaves the bake unfinished and the fire effects under
    // the button's control.
    Step(90);
    EXPECT_FLOAT_EQ(door->SumTime(), 1.0f);
    EXPECT_GT(Haptics::Count(HapticPulse::Heavy), 0);
    EXPECT_TRUE(door->FireActivated());
    EXPECT_TRUE(FlamesPlaying());
    door->OnBakeButtonReleased();
    Step(40);
    EXPECT_FALSE(door->FireActivated());
    EXPECT_FALSE(FlamesPlaying());
}

TEST_F(StoveDoorTest, HeatKeptInTheBandBakesThreeStarsAndOpensTheDoor)
{
    door->startTimer();
    Step(36); // 0.6 of full heat
    door->OnBakeButtonReleased();
    // Hold the heat inside the band by tapping: press for a frame, release for a frame.
    for (int i = 0; i < 200 && door->ShouldUpdate(); ++i) {
        if (i % 2 == 0) {
            door->startTimer();
        } else {
            door->OnBakeButtonReleased();
        }
        Step();
    }
    ASSERT_FALSE(door->ShouldUpdate());
    EXPECT_GE(door->TotalTime(), 2.0f);
    EXPECT_GT(door->Score(), 0.7f);
    EXPECT_EQ(door->Stars(), 3.0f);
    // The bake controls are hidden by scaling them to zero.
    EXPECT_EQ(ui->GetTransform().LocalScale(), Vector3(0.0f));
    EXPECT_TRUE(door->IsDoorMoving());
    EXPECT_EQ(door->TargetRotation(), StoveDoor::OpenRotation);
}

TEST_F(StoveDoorTest, AllHeatAboveTheBandBakesOneStar)
{
    door->startTimer();
    // With the button held, the heat crosses the band between about frames 30 and 45. That is 0.25
    // s of the 2 s counted, a share near 0.125, well inside the one-star range. The bake ends
    // around frame 150, before these steps run out.
    Step(200);
    ASSERT_FALSE(door->ShouldUpdate());
    EXPECT_LE(door->Score(), 0.3f);
    EXPECT_EQ(door->Stars(), 1.0f);
}

TEST_F(StoveDoorTest, ClayCoolsInStepsUntilJustBelowZero)
{
    door->startTimer();
    for (int i = 0; i < 400 && door->ShouldUpdate(); ++i) {
        Step();
    }
    ASSERT_FALSE(door->ShouldUpdate());
    Step(); // the routine takes its first step on the frame after the bake ends
    EXPECT_NEAR(door->AfterBakeHeatValue(), 1.0f - 0.03f, 1e-4f);
    Step(6); // 0.1 s later
    EXPECT_NEAR(Heat(), 1.0f - 0.06f, 1e-4f);
    // Each step takes 0.03 every 0.1 s. After 33 steps the heat is 0.01, and the 34th brings it to
    // -0.02, where it stays. Two steps are done already, so the other 32 need 3.2 s of these 4 s.
    Step(60 * 4);
    EXPECT_LT(Heat(), 0.0f);
    EXPECT_GT(Heat(), -0.03f);
}

TEST_F(StoveDoorTest, DoorTargetsAreTheOpenAndClosedAngles)
{
    EXPECT_EQ(StoveDoor::OpenRotation, Vector3(270.0f, 90.0f, 0.0f));
    EXPECT_EQ(StoveDoor::ClosedRotation, Vector3(270.0f, 270.0f, 0.0f));
    door->UseDoor(true);
    EXPECT_EQ(door->TargetRotation(), StoveDoor::OpenRotation);
    EXPECT_TRUE(door->IsDoorMoving());
    door->UseDoor(false);
    EXPECT_EQ(door->TargetRotation(), StoveDoor::ClosedRotation);
}

TEST_F(StoveDoorTest, DoorTurnsOpenAndStopsWithinOneDegree)
{
    door->UseDoor(true);
    // The limit is one minute of frames, so a door that never arrives fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 60 * 60 && door->IsDoorMoving(); ++i) {
        Step();
    }
    ASSERT_FALSE(door->IsDoorMoving());
    // Directions are compared instead of Euler angles, because different angle triples can
    // describe the same rotation.
    const Vector3 expected = EulerToQuaternion(StoveDoor::OpenRotation) * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 facing = door->GetTransform().Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    // For unit vectors the dot product is the cosine of the angle between them, so a larger value
    // means a smaller angle. The 1.5 degrees leave some room above the one degree at which the
    // door stops.
    EXPECT_GT(glm::dot(expected, facing), std::cos(glm::radians(1.5f)));
}

TEST_F(StoveDoorTest, OverbakedMarksTheClay)
{
    door->OnOverbaked();
    EXPECT_FLOAT_EQ(door->ClayFormingMaterial()->GetFloat("_overbaked"), 0.5f);
}

} // namespace
} // namespace voralind::testing
