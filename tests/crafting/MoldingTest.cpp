// The wheel molding stage in the real workshop: rubbing the clay, inertia, the target
// shape, the touch box, the hint hand, haptics and the stage's exit.
// Ideas for future tests: the mouse alone (no touch) holding the clay without forming.
#include "crafting/BaseInGamePanel.h"
#include "crafting/Finger.h"
#include "crafting/MoldingState.h"
#include "crafting/RollPotterWheel.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "services/SoundManager.h"
#include "tests/crafting/WorkshopPlay.h"

namespace voralind::testing {
namespace {

// Plays the molding stage with simulated touches in the loaded workshop. A typical test calls
// Load, presses at ClayOnScreen, moves the finger, then compares the clay's progress with the
// plate's blend shapes, the touch box, the hint hand or the haptic counts. The state's template
// object supplies the target weights, while the plate mesh holds the shape reached so far. Clay()
// turns null once the stage has ended, which is how the loops detect the finish, so a Molding
// pointer must not be kept across frames that may end it.
class MoldingTest : public WorkshopPlay {
protected:
    MoldingState* State() { return FindObjectOfType<MoldingState>(true); }
    Finger* Hint() { return FindObjectOfType<Finger>(true); }
    // The template's weights of shapes 0 to 9.
    std::vector<float> TargetWeights()
    {
        auto* target = State()->TargetObject()->GetComponent<SkinnedMeshRenderer>();
        std::vector<float> w;
        for (int i = 0; i <= 9; ++i) {
            w.push_back(target->GetBlendShapeWeight(i));
        }
        return w;
    }
    // Rubs until the clay is done (or the frames run out); true when it finished.
    bool RubUntilDone(int maxFrames = 600)
    {
        const Vector2 at = ClayOnScreen();
        Game().Press(at);
        // The finger swings between at + 5 and at, so it stays close to its start while each frame
        // still moves it 5 px. That is a forming step of 0.005, so about 200 frames would do even
        // without inertia.
        for (int i = 0; i < maxFrames && Clay(); ++i) {
            Game().MoveTo(at + Vector2(i % 2 == 0 ? 5.0f : 0.0f, 0.0f));
        }
        Game().Release();
        return Clay() == nullptr;
    }
};

TEST_F(MoldingTest, EnteringStartsTheClayAsALumpWithTheTemplateAsItsTarget)
{
    Load();
    Molding* clay = Clay();
    ASSERT_NE(clay, nullptr);
    EXPECT_TRUE(clay->Enabled());
    EXPECT_EQ(clay->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(clay->FormingSpeed(), 0.1f);
    const std::vector<float> target = TargetWeights();
    // The clay keeps shape 0 apart as the lump weight, so its own list starts at shape 1: nine
    // entries, with entry 0 matching target[1].
    EXPECT_EQ(clay->TargetWeights(), std::vector<float>(target.begin() + 1, target.end()));
    EXPECT_EQ(clay->TargetLumpWeight(), target[0]);
    EXPECT_EQ(PlateMesh().GetBlendShapeWeight(0), 100.0f);
    for (int i = 1; i < PlateMesh().BlendShapeCount(); ++i) {
        EXPECT_EQ(PlateMesh().GetBlendShapeWeight(i), 0.0f) << "shape " << i;
    }
    auto* box = FindObjectByName("Plate")->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size(), Vector3(0.54f, 0.52f, 0.49f));
    EXPECT_EQ(Canvas().Current()->PanelType(), InGamePanelType::Molding);
    EXPECT_TRUE(FindObjectByName("Hint Hand") != nullptr);
    EXPECT_FALSE(State()->TargetObject()->ActiveInHierarchy()) << "the template copy never shows";
}

TEST_F(MoldingTest, OneRubbingFrameStepsByTheClampedSizeOfItsMoveWhateverItsDirection)
{
    // The two axes are summed before the clamp. (-12, 0) gives -5 and a step of 5 / 100 × 0.1 =
    // 0.005, (1, 2) gives 3 and 0.003, and (3, -3) cancels out to no step at all.
    struct Case {
        Vector2 move;
        float progress;
    };
    // step = |clamp(dx + dy, -5, 5)| / 100 × 0.1
    const Case cases[] = {
        {{-12.0f, 0.0f}, 0.005f}, {{5.0f, 0.0f}, 0.005f}, {{0.0f, 40.0f}, 0.005f}, {{1.0f, 2.0f}, 0.003f},
        {{-2.0f, -1.0f}, 0.003f}, {{3.0f, -3.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.move.x << ", " << c.move.y);
        // A fresh load per case clears progress and inertia; otherwise one case's inertia would
        // add to the next one's step.
        Load();
        const Vector2 at = ClayOnScreen();
        Game().Press(at);
        Game().MoveTo(at + c.move);
        // The first rubbing frame has no inertia stored yet: all of it is forming.
        EXPECT_NEAR(Clay()->Progress(), c.progress, 1e-6f);
        Game().Release();
    }
}

TEST_F(MoldingTest, TouchesOffTheClayMakeNoProgressAndStoreNoInertia)
{
    Load();
    Rub(OffTheClay(), {5.0f, 0.0f}, 20);
    EXPECT_EQ(Clay()->Progress(), 0.0f);
    EXPECT_EQ(Clay()->InertiaSeconds(), 0.0f);
    EXPECT_FALSE(Clay()->IsTouchingClay());
}

TEST_F(MoldingTest, InertiaFinishesMoldingAfterTheFingerHasLifted)
{
    Load();
    Rub(ClayOnScreen(), {5.0f, 0.0f}, 10);
    ASSERT_NE(Clay(), nullptr);
    const float afterRubbing = Clay()->Progress();
    // Ten frames of forming give at most 10 × 0.005 = 0.05 and inertia adds a little, so most of
    // the way to 1 is still left for inertia alone.
    EXPECT_LT(afterRubbing, 0.2f);
    EXPECT_GT(Clay()->InertiaSeconds(), 3.5f) << "ten moved frames store about 4 s";
    EXPECT_TRUE(Game().StepUntil([&] { return Clay() == nullptr; }, 600)) << "no touch, and the stage still ends";
    EXPECT_EQ(StageEvents("Molding"), 1);
    ASSERT_NE(Manager().StateMachine()->Current(), nullptr);
    EXPECT_EQ(Manager().StateMachine()->Current()->StateType(), GameStateEnum::CUTTING);
}

TEST_F(MoldingTest, InertiaPastFullNeverDrivesTheClayPastTheTemplate)
{
    Load();
    const std::vector<float> target = TargetWeights();
    Rub(ClayOnScreen(), {5.0f, 0.0f}, 12);
    bool sawOvershoot = false;
    // Clay() is fetched again for each frame, since the component goes away when the stage ends.
    // The loop has no frame limit: it relies on the inertia stored by the twelve rubbed frames to
    // finish the clay.
    while (Molding* clay = Clay()) {
        if (clay->Progress() > 1.0f) {
            sawOvershoot = true;
            for (int i = 0; i <= 9; ++i) {
                EXPECT_EQ(PlateMesh().GetBlendShapeWeight(i), target[size_t(i)]) << "shape " << i;
            }
        }
        Step();
    }
    EXPECT_TRUE(sawOvershoot) << "inertia carries the progress past 1 for a frame";
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(PlateMesh().GetBlendShapeWeight(i), target[size_t(i)]) << "shape " << i;
    }
    for (int i = 10; i < PlateMesh().BlendShapeCount(); ++i) {
        EXPECT_EQ(PlateMesh().GetBlendShapeWeight(i), 0.0f) << "no rim yet: shape " << i;
    }
}

TEST_F(MoldingTest, ProgressBlendsTheClayBetweenTheLumpAndTheTarget)
{
    Load();
    const std::vector<float> target = TargetWeights();
    Rub(ClayOnScreen(), {5.0f, 0.0f}, 3, false);
    const float t = Clay()->Progress();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    // Shape 0 goes from 100 to its target and the others start from 0. With t = 0.25, a lump
    // target of 0 would give 75 and a shape target of 40 would give 10.
    EXPECT_NEAR(PlateMesh().GetBlendShapeWeight(0), 100.0f + (target[0] - 100.0f) * t, 1e-3f);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NEAR(PlateMesh().GetBlendShapeWeight(i), target[size_t(i)] * t, 1e-3f) << "shape " << i;
    }
}

TEST_F(MoldingTest, TheTouchBoxGrowsFromTheLumpToThePlate)
{
    EXPECT_EQ(Molding::ColliderSize(0.0f), Vector3(0.54f, 0.52f, 0.49f));
    EXPECT_EQ(Molding::ColliderSize(1.0f), Vector3(0.98f, 0.98f, 0.27f));
    // Progress outside 0..1 is clamped here, which matters because inertia can carry it past 1.
    EXPECT_EQ(Molding::ColliderSize(-1.0f), Molding::ColliderSize(0.0f));
    EXPECT_EQ(Molding::ColliderSize(3.0f), Molding::ColliderSize(1.0f));

    Load();
    Rub(ClayOnScreen(), {5.0f, 0.0f}, 10, false);
    // The box is sized in the frames the finger is on the clay, for the progress before
    // that frame's forming and inertia.
    const float t = Clay()->Progress();
    Game().MoveTo(ClayOnScreen()); // held still on the clay
    const Vector3 size = FindObjectByName("Plate")->GetComponent<BoxCollider>()->Size();
    const Vector3 expected = Molding::ColliderSize(t);
    // Width grows from 0.54 to 0.98 while depth shrinks from 0.49 to 0.27, so the two checks cover
    // both directions. The last check rules out a box that stayed at the lump's size.
    EXPECT_NEAR(size.x, expected.x, 0.01f);
    EXPECT_NEAR(size.z, expected.z, 0.01f);
    EXPECT_GT(size.x, 0.54f);
}

TEST_F(MoldingTest, TheHintHandComesBackOneAndAHalfSecondsAfterTheLastTouch)
{
    Load();
    Game().StepSeconds(2.1f);
    ASSERT_TRUE(Hint()->IsShown()) << "shown 2 s after the start";
    const Vector2 at = ClayOnScreen();
    Game().Press(at);
    EXPECT_FALSE(Hint()->IsShown());
    for (int i = 0; i < 5; ++i) {
        Game().MoveTo(at); // held on the clay: the last touching frame is the last of these
    }
    Game().Release(); // the release frame no longer touches
    Step(88);         // 89 frames after the last touch: 1.483 s
    EXPECT_FALSE(Hint()->IsShown());
    // 92 frames after the last touch make 1.533 s, just past the 1.5 s wait.
    Step(3);
    EXPECT_TRUE(Hint()->IsShown());
}

TEST_F(MoldingTest, HeavyPulsesEverySixtyPixelsOfTravel)
{
    Load();
    // 20 px a frame: the step after three such frames pulses.
    Rub(ClayOnScreen(), {20.0f, 0.0f}, 8, false);
    // 8 × 20 = 160 px holds two full stretches of 60. Travel is counted unclamped: at the 5 px
    // limit used for progress, eight frames would come to 40 px and no pulse.
    EXPECT_EQ(Haptics::Count(HapticPulse::Heavy), 2);
    EXPECT_EQ(Haptics::Count(HapticPulse::Medium), 0);
}

TEST_F(MoldingTest, LeavingPaysTheBarsBonusAndTenStopsTheWheelAndRoutesByRim)
{
    struct Case {
        EdgeTypeEnum edge;
        int symmetry;
        InGamePanelType nextPanel;
    };
    // An edge type alone does not bring a rim: WAVY with symmetry 8 goes on to edge molding, while
    // the same edge with 9 goes straight to cutting, as a plate with no edge does.
    const Case cases[] = {{EdgeTypeEnum::NONE, 6, InGamePanelType::Cutting},
                          {EdgeTypeEnum::WAVY, 8, InGamePanelType::MoldingEdge},
                          {EdgeTypeEnum::WAVY, 9, InGamePanelType::Cutting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge) << " symmetry " << c.symmetry);
        Load(c.edge, c.symmetry);
        MoldingState* state = State();
        SimpleProgressBarUI* bar = Canvas().FindPanel(InGamePanelType::Molding)->ProgressBar();
        int paidAtExit = -1;
        bool ended = false;
        const Vector2 at = ClayOnScreen();
        Game().Press(at);
        for (int i = 0; i < 600 && !ended; ++i) {
            // Read before the move, because the frame that ends the stage can also raise the bar's
            // bonus; afterwards the amount paid at the exit could no longer be told.
            const int before = bar->ReceivedBonusMoney();
            Game().MoveTo(at + Vector2(i % 2 == 0 ? 5.0f : 0.0f, 0.0f));
            if (!Clay()) {
                ended = true;
                paidAtExit = before; // the bar may pay its full bonus later in the same frame
            }
        }
        Game().Release();
        ASSERT_TRUE(ended);
        const int money = Manager().Params()->Money();
        EXPECT_TRUE(money == paidAtExit + 10 || money == bar->ReceivedBonusMoney() + 10) << money;
        // The bar has paid 5 or 5 + 10 by now and leaving adds 10, so the total is 15 or 25.
        EXPECT_TRUE(money == 15 || money == 25) << money;
        EXPECT_EQ(StageEvents("Molding"), 1);
        EXPECT_EQ(Manager().CurrentBlendShape(), &PlateMesh());
        EXPECT_EQ(PlateMesh().Material()->GetFloat("_Speed"), 0.0f);
        for (RollPotterWheel* part : FindObjectsOfType<RollPotterWheel>(true)) {
            EXPECT_FALSE(part->Enabled());
        }
        EXPECT_EQ(FindObjectByName("Hint Hand"), nullptr) << "removed with the clay component";
        Step(30); // the molding panel's hide
        ASSERT_NE(Canvas().Current(), nullptr);
        EXPECT_EQ(Canvas().Current()->PanelType(), c.nextPanel);
        (void)state;
    }
}

TEST_F(MoldingTest, TheWheelSoundLoopsWhileMoldingAndStopsAfter)
{
    Load();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // The stage starts the wheel's hum from the game's own clip as it is entered.
    ASSERT_NE(sound->GetSound(EnumSounds::GonchKrug), nullptr);
    EXPECT_TRUE(sound->LoopingChannel()->IsPlaying());
    EXPECT_TRUE(sound->LoopingChannel()->Loop());
    ASSERT_TRUE(RubUntilDone());
    // Checked without a further step: the hum must already be off when the stage has ended.
    EXPECT_FALSE(sound->LoopingChannel()->IsPlaying());
}

TEST_F(MoldingTest, MoldingCompletesOnce)
{
    Load(EdgeTypeEnum::ROUND, 5);
    ASSERT_TRUE(RubUntilDone());
    // Two more seconds give a second completion time to show up. Shaping has begun by then but not
    // finished, hence its count of 0.
    Step(120);
    EXPECT_EQ(StageEvents("Molding"), 1);
    EXPECT_EQ(StageEvents("Shaping"), 0);
    EXPECT_NE(Rim(), nullptr);
    EXPECT_TRUE(Rim()->Enabled()) << "shaping runs";
}

} // namespace
} // namespace voralind::testing
