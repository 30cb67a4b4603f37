// The baking stage in the workshop as the game builds it: entering carries the plate
// into the stove; holding the bake button heats it; the bake's end settles the stars,
// pays nothing, reports "Baking" and hands over.
#include "crafting/BakePanel.h"
#include "crafting/BakeState.h"
#include "crafting/BakeTutorial.h"
#include "crafting/StoveDoor.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/UI.h"
#include "services/SoundManager.h"
#include "tests/crafting/WorkshopPlay.h"

#include <cmath>

namespace voralind::testing {
namespace {

// EnterBake fills bake and stove, which are null until then, so a test calls it before using them
// or the helpers below. The fixture does not own either object.
class BakeStageTest : public WorkshopPlay {
protected:
    // Loads the workshop and puts the craft straight into the baking stage with this score.
    void EnterBake(float stars)
    {
        Load();
        Manager().Params()->SetStars(stars);
        bake = FindObjectOfType<BakeState>(true);
        // ASSERT macros need a function that returns void, which is why this helper hands its
        // results over in members.
        ASSERT_NE(bake, nullptr);
        stove = bake->Stove();
        ASSERT_NE(stove, nullptr);
        // The machine has to hold bake as its current state too, since the hand-over test reads
        // from the machine which stage follows.
        Manager().StateMachine()->SetCurrent(bake);
        bake->Enter(Manager().Params());
    }
    Vector2 ButtonOnScreen()
    {
        return FindObjectByName("Bake")->GetComponent<RectTransform>()->ScreenCenter();
    }
    // Holds the button in pulses that keep the heat inside the band until the bake ends.
    void BakeInTheBand()
    {
        const Vector2 at = ButtonOnScreen();
        bool pressed = false;
        // The cap of 3600 passes keeps a bake that never finishes from hanging the test; callers
        // therefore check ShouldUpdate afterwards.
        for (int i = 0; i < 60 * 60 && stove->ShouldUpdate(); ++i) {
            // Heat as a share of the full duration, the same scale as GreenMin and GreenMax.
            const float heat = stove->SumTime() / stove->TimerDurationSeconds();
            const float middle = (stove->GreenMin() + stove->GreenMax()) * 0.5f;
            // Aims at the middle of the band, which leaves room on both sides for a frame's
            // overshoot. With a band of 0.6 to 0.8, say, the button goes down below 0.7 and up
            // from 0.7. The pressed flag makes presses and releases alternate; a pass that changes
            // nothing just advances the game.
            if (!pressed && heat < middle) {
                Game().Press(at);
                pressed = true;
            } else if (pressed && heat >= middle) {
                Game().Release();
                pressed = false;
            } else {
                Step();
            }
        }
    }

    BakeState* bake = nullptr;
    StoveDoor* stove = nullptr;
};

TEST_F(BakeStageTest, EnteringShowsThePanelAndCarriesThePlateIntoTheStove)
{
    EnterBake(2.0f);
    Step(30); // the molding panel fades out first
    EXPECT_TRUE(FindObjectOfType<BakePanel>(true)->GameObject().ActiveSelf());
    EXPECT_TRUE(stove->ShouldUpdate());
    auto* timeline = bake->Timeline();
    ASSERT_TRUE(timeline->ActiveSelf());
    EXPECT_TRUE(timeline->GetComponent<PlayableDirector>()->IsPlaying());
    // Taken after the first 30 frames, so the check below measures the travel during the next 150.
    const float startZ = FindObjectByName("Plate")->GetTransform().Position().z;
    Step(150);
    EXPECT_GT(FindObjectByName("Plate")->GetTransform().Position().z, startZ + 1.0f);
    EXPECT_EQ(stove->TargetRotation(), StoveDoor::ClosedRotation); // closed behind the plate
}

TEST_F(BakeStageTest, HoldingTheButtonHeatsTheStove)
{
    EnterBake(2.0f);
    // Gives the plate time to be carried in before the button is used.
    Step(120);
    Game().Press(ButtonOnScreen());
    Step(30);
    EXPECT_TRUE(stove->ProceedTimer());
    EXPECT_GT(stove->SumTime(), 0.3f);
    Game().Release();
    // The release must show in ProceedTimer within one frame.
    Step();
    EXPECT_FALSE(stove->ProceedTimer());
}

TEST_F(BakeStageTest, ABakeInTheBandSettlesTheStarsAndHandsOver)
{
    EnterBake(0.0f);
    Step(120);
    // Read after entering and before the bake, so the comparison below covers just what the bake
    // itself pays.
    const int32_t money = Manager().Params()->Money();
    BakeInTheBand();
    ASSERT_FALSE(stove->ShouldUpdate());
    EXPECT_EQ(stove->Stars(), 3.0f);
    // The score becomes the mean of what the craft brought in and what the stove gave: (0 + 3) / 2
    // = 1.5.
    EXPECT_FLOAT_EQ(Manager().Params()->Stars(), 1.5f);
    EXPECT_FLOAT_EQ(bake->Stars(), 1.5f);
    EXPECT_EQ(Manager().Params()->Money(), money);
    EXPECT_EQ(StageEvents("Baking"), 1);
    EXPECT_FALSE(bake->Timeline()->ActiveSelf());
    EXPECT_EQ(stove->TargetRotation(), StoveDoor::OpenRotation);
    ASSERT_NE(Manager().StateMachine()->Current(), nullptr);
    EXPECT_EQ(Manager().StateMachine()->Current()->StateType(), GameStateEnum::FINISH) << "the finish stage follows";
}

TEST_F(BakeStageTest, OverheatingShakesTheCameraAndPulses)
{
    EnterBake(3.0f);
    Step(120);
    // Read before the press, so it is the camera's resting place with no shake in it.
    const Vector3 camera = Camera::Main()->GetTransform().LocalPosition();
    Game().Press(ButtonOnScreen());
    // The button stays down throughout, which drives the heat past the band; the cap of 1800
    // frames ends the loop if the stove does not.
    for (int i = 0; i < 60 * 30 && stove->ShouldUpdate(); ++i) {
        Step();
    }
    Game().Release();
    Step();
    EXPECT_GT(Haptics::Count(HapticPulse::Heavy), 0);
    EXPECT_EQ(stove->Stars(), 1.0f);
    // The mean again: (3 + 1) / 2 = 2, so overheating lowers a full score.
    EXPECT_FLOAT_EQ(Manager().Params()->Stars(), 2.0f);
    EXPECT_EQ(Camera::Main()->GetTransform().LocalPosition(), camera); // back after release
}

TEST_F(BakeStageTest, TheFurnaceHumsWhileBakingAndTheStageEndsWithTheStarsOnceAtPitchOne)
{
    EnterBake(2.0f);
    Step(120);
    AudioSource* loop = SoundManager::Instance()->LoopingChannel();
    // Without this check a missing sound would compare equal to a channel that has no clip, and
    // the next line would pass for the wrong reason.
    ASSERT_NE(SoundManager::Instance()->GetSound(EnumSounds::Furnace), nullptr);
    EXPECT_EQ(loop->Clip(), SoundManager::Instance()->GetSound(EnumSounds::Furnace)) << "the plate is in the stove";
    EXPECT_TRUE(loop->IsPlaying());
    AudioSource* shortChannel = SoundManager::Instance()->ShortChannel();
    ASSERT_NE(SoundManager::Instance()->GetSound(EnumSounds::Stars), nullptr);
    // An odd pitch is set on purpose: the 1.0 expected at the end then proves that it was put
    // back, not merely left at its default.
    shortChannel->SetPitch(1.6f);
    BakeInTheBand();
    ASSERT_FALSE(stove->ShouldUpdate());
    EXPECT_EQ(shortChannel->Clip(), SoundManager::Instance()->GetSound(EnumSounds::Stars));
    EXPECT_TRUE(shortChannel->IsPlaying());
    EXPECT_FLOAT_EQ(shortChannel->Pitch(), 1.0f);
    EXPECT_FALSE(SoundManager::Instance()->LoopingChannel()->IsPlaying());
}

TEST_F(BakeStageTest, TheHintStartsWithThePlateInAndGoesAtTheFirstPress)
{
    EnterBake(2.0f); // a first order: the hint is due
    SceneObject* hint = FindObjectOfType<BakeTutorial>(true)->TutorialObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    auto* animator = hint->GetComponent<Animator>();
    // The hint is already visible but stands still until the timeline starts it.
    EXPECT_FALSE(animator->Enabled());
    Step(120); // the plate is in: the timeline starts the hint
    EXPECT_TRUE(animator->Enabled());
    Game().Press(ButtonOnScreen());
    // No Step in between: the hint must be gone by the time Press returns.
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(animator->Enabled());
    Game().Release();
}

TEST_F(BakeStageTest, AnExperiencedPlayerSeesNoHint)
{
    UserInfo info;
    info.SetCompletedOrders(15);
    // Stored before EnterBake loads the workshop, because the hint is decided at start-up.
    MegaGameData::SetUserInfo(info);
    EnterBake(2.0f);
    Step(120);
    const BakeTutorial* tutorial = FindObjectOfType<BakeTutorial>(true);
    EXPECT_FALSE(tutorial->ShowTutorial());
    ASSERT_NE(tutorial->TutorialObject(), nullptr);
    EXPECT_FALSE(tutorial->TutorialObject()->ActiveSelf()); // hidden at start-up
    EXPECT_FALSE(tutorial->TutorialObject()->GetComponent<Animator>()->Enabled());
}

// The door closes over the stove's open front and opens out to the stove's right side.
TEST_F(BakeStageTest, TheDoorCoversTheFrontClosedAndClearsItOpen)
{
    EnterBake(2.0f);
    SceneObject* panel = FindObjectByName("Door Panel");
    ASSERT_NE(panel, nullptr);
    const Transform& body = FindObjectByName("Stove")->GetTransform();
    // The stove's right side, taken as 0.65 from its centre; the open panel's centre has to lie
    // beyond it.
    const float right = body.Position().x + 0.65f;
    stove->SetDoorEuler(StoveDoor::ClosedRotation);
    const Vector3 closed = panel->GetTransform().Position();
    EXPECT_NEAR(closed.x, body.Position().x, 1e-3f);
    EXPECT_NEAR(closed.y, body.Position().y, 1e-3f);
    // Lower z is the front: the closed panel sits before the stove's centre, while the plate
    // travels in towards higher z.
    EXPECT_LT(closed.z, body.Position().z);
    // The panel's position is read straight after each turn, with no frame in between, so
    // SetDoorEuler has to take effect at once.
    stove->SetDoorEuler({270.0f, 180.0f, 0.0f}); // half-way it swings out, not into the stove
    EXPECT_LT(panel->GetTransform().Position().z, closed.z - 0.3f);
    stove->SetDoorEuler(StoveDoor::OpenRotation);
    const Vector3 open = panel->GetTransform().Position();
    EXPECT_GT(open.x, right);
    // Fully open, the panel is back level with the front, so the door has moved aside and does not
    // stick out.
    EXPECT_NEAR(open.z, closed.z, 0.05f);
}

} // namespace
} // namespace voralind::testing
