// The stove's glow: the door window and the gauge's fill take their colours from the
// heat gauge, dark and pale when cold, brighter and redder as the heat rises.
#include "crafting/StoveDoor.h"
#include "crafting/StoveGlow.h"
#include "platform/Core.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/UI.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Drives a real StoveDoor and checks that StoveGlow passes its gauge value through two gradients,
// one ending in the window material's _Color and the other in the fill image's colour. The tests
// heat and cool the stove with the bake button calls and compare the results after each Step.
// Brightness reduces a colour to one weighted number, with green counting most, so that "brighter
// than the frame before" can be tested with a single comparison.
float Brightness(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// 1 s to full heat (60 frames); the window from near black to a bright orange, the fill
// from yellow to red.
class StoveGlowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        window = std::make_shared<Material>("Unlit");
        windowColors.colorKeys = {{0.0f, {0.1f, 0.07f, 0.07f, 1.0f}}, {1.0f, {1.0f, 0.8f, 0.4f, 1.0f}}};
        fillColors.colorKeys = {{0.0f, {1.0f, 0.9f, 0.4f, 1.0f}}, {1.0f, {0.9f, 0.15f, 0.1f, 1.0f}}};
        LoadScene([this](Engine& e) {
            SceneObject* clay = e.CreateObject("Clay");
            clay->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Plate"));
            door = e.CreateObject("Door")->AddComponent<StoveDoor>();
            door->SetTimerDuration(1.0f);
            door->SetGreenBand(0.5f, 0.75f);
            // Far longer than any of these tests runs, so the bake cannot end by itself and reset
            // the gauge halfway.
            door->SetMaxTime(100.0f);
            door->SetClayObject(clay);
            fill = e.CreateObject("Fill")->AddComponent<Image>();
            glow = door->GameObject().AddComponent<StoveGlow>();
            glow->SetStove(door);
            glow->AddGlowMaterial(window, windowColors);
            glow->AddGaugeImage(fill, fillColors);
        });
        Step();
        door->Initialize();
    }

    Color Window() const { return window->GetColor("_Color"); }

    MaterialPtr window;
    Gradient windowColors;
    Gradient fillColors;
    StoveDoor* door = nullptr;
    StoveGlow* glow = nullptr;
    Image* fill = nullptr;
};

TEST_F(StoveGlowTest, ColdTheWindowIsDarkAndTheFillPale)
{
    Step(5);
    EXPECT_FLOAT_EQ(glow->Glow(), 0.0f);
    EXPECT_EQ(Window(), windowColors.Evaluate(0.0f));
    EXPECT_EQ(fill->Color(), fillColors.Evaluate(0.0f));
}

TEST_F(StoveGlowTest, TheGlowFollowsTheGaugeUpAndDownTheSameFrame)
{
    door->startTimer();
    float last = Brightness(Window());
    // 50 frames stop short of the 60 that make full heat. At full heat the gauge would stand still
    // and the strict "brighter than last" check would fail.
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(glow->Glow(), door->GaugeValue()) << "frame " << frame;
        EXPECT_GT(Brightness(Window()), last) << "brighter as it heats, frame " << frame;
        last = Brightness(Window());
        EXPECT_EQ(fill->Color(), fillColors.Evaluate(door->GaugeValue()));
    }
    EXPECT_GT(glow->Glow(), 0.8f);
    // Green runs from 0.9 down to 0.15, so at a gauge of about 0.83 it is near 0.28.
    EXPECT_LT(fill->Color().g, 0.4f) << "the fill turns red when hot";
    door->OnBakeButtonReleased();
    Step(70);
    EXPECT_FLOAT_EQ(glow->Glow(), 0.0f);
    EXPECT_EQ(Window(), windowColors.Evaluate(0.0f)) << "dark again once cold";
}

TEST_F(StoveGlowTest, TheBakesEndPutsTheGlowOut)
{
    door->startTimer();
    Step(40);
    ASSERT_GT(glow->Glow(), 0.5f);
    // Called directly, since the bake time set in the fixture would take 100 s to pass.
    door->OnBakeFinished();
    Step();
    EXPECT_FLOAT_EQ(glow->Glow(), 0.0f) << "the gauge drops to 0 as the door opens";
    EXPECT_EQ(Window(), windowColors.Evaluate(0.0f));
}

TEST_F(StoveGlowTest, AnImageDestroyedBeforeTheGlowIsSkipped)
{
    // The glow still has this image in its list. The following Step runs with the image destroyed,
    // and the window must go on brightening afterwards.
    GetEngine().Destroy(&fill->GameObject());
    Step();
    door->startTimer();
    Step(10);
    EXPECT_GT(Brightness(Window()), Brightness(windowColors.Evaluate(0.0f)));
}

} // namespace
} // namespace voralind::testing
