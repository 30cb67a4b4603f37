// The hint hand: its start delay, its slide and fade, and hiding while the clay is touched.
#include "crafting/Finger.h"
#include "platform/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "progress/MegaGameData.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

class FingerTest : public GameTest {
protected:
    void Build()
    {
        LoadScene([this](Engine& e) {
            SceneObject* hand = e.CreateObject("Hand");
            hand->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
            sprite = hand->AddComponent<SpriteRenderer>();
            sprite->SetSprite(Sprite::Create(std::make_shared<Texture2D>(4, 4)));
            finger = hand->AddComponent<Finger>();
            finger->SetPosEnd({0.3f, 1.0f, 0.0f});
        });
        Step(); // start-up
    }
    void TearDown() override
    {
        MegaGameData::Reset();
        GameTest::TearDown();
    }

    SpriteRenderer* sprite = nullptr;
    Finger* finger = nullptr;
};

TEST_F(FingerTest, WaitsTwoSecondsThenSlidesToItsEndInOneAndAHalfWhileFadingOut)
{
    Build();
    EXPECT_FALSE(finger->IsShown());
    Game().StepSeconds(1.9f);
    EXPECT_FALSE(finger->IsShown());
    ASSERT_TRUE(Game().StepUntil([&] { return finger->IsShown(); }, 12)) << "shown 2 s after the start";
    EXPECT_EQ(finger->PosStart(), Vector3(0.0f, 1.0f, 0.0f));
    // It moves from its first shown frame on: 1/90 of the way per frame at 60 frames a second.
    Step(44);
    EXPECT_NEAR(finger->GetTransform().Position().x, 0.3f * 45.0f / 90.0f, 1e-4f);
    EXPECT_NEAR(sprite->Color().a, 0.5f, 1e-4f);
    EXPECT_EQ(sprite->Color().r, 1.0f);
    Step(45); // the 90th frame: faded out, it starts over
    EXPECT_NEAR(finger->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(sprite->Color().a, 1.0f, 1e-4f);
}

TEST_F(FingerTest, ShowsAtOnceWhenTheGameAsksForInstantHints)
{
    MegaGameData::SetShowHintInstantly(true);
    Build();
    Step();
    EXPECT_TRUE(finger->IsShown());
}

TEST_F(FingerTest, ATouchHidesItAndRestartsTheSlideAfterOneAndAHalfSeconds)
{
    Build();
    Game().StepSeconds(2.8f);
    ASSERT_TRUE(finger->IsShown());
    finger->OnDeactive();
    EXPECT_FALSE(finger->IsShown());
    EXPECT_FALSE(finger->IsActive());
    Game().StepSeconds(1.45f);
    EXPECT_FALSE(finger->IsShown());
    Game().StepSeconds(0.1f);
    EXPECT_TRUE(finger->IsShown());
    EXPECT_LT(finger->GetTransform().Position().x, 0.02f) << "from the start again";
}

} // namespace
} // namespace voralind::testing
