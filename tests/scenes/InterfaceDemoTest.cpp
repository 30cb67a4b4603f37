// The interface demo, played headless: what it hands the renderer, and its button
// found by name and tapped through the input path.
#include "platform/Audio.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/UI.h"
#include "scenes/InterfaceDemo.h"
#include "scenes/Scenes.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Each test starts with the demo scene freshly loaded.
class InterfaceDemoTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The scenes are registered first, because the demo is then loaded by its index.
        RegisterScenes(GetEngine());
        Game().LoadScene(InterfaceDemoSceneIndex);
    }
    // For objects known to be in the scene: an unknown name is not handled here.
    Image* Find(const char* name) { return FindObjectByName(name)->GetComponent<Image>(); }
};

TEST_F(InterfaceDemoTest, PanelBarsAndConfettiReachTheRenderer)
{
    size_t quads = 0;
    size_t billboards = 0;
    GetEngine().AddFrameHook(FramePhase::Render, [&](float) {
        // Set back on each frame, so the counts describe the last frame drawn and not the sum of
        // all frames.
        quads = 0;
        billboards = 0;
        for (const ScreenLayer& l : GetEngine().Overlay().ScreenLayers()) {
            quads += l.quads.size();
        }
        for (const BillboardBatch& b : GetEngine().Overlay().BillboardBatches()) {
            billboards += b.billboards.size();
        }
    });
    Game().StepSeconds(1.0f);
    EXPECT_GT(quads, 40u); // panel, bars and every glyph of the texts
    EXPECT_GT(billboards, 100u);
    // One second is enough for the bar's filling to arrive at its end value.
    EXPECT_NEAR(Find("Fill")->FillAmount(), 0.72f, 1e-4f);
    EXPECT_NEAR(Find("Meter Fill")->FillAmount(), 0.6f, 1e-4f);
    EXPECT_EQ(FindObjectByName("Bar Label")->GetComponent<Text>()->GetText(), "Coins 72%");
    EXPECT_EQ(FindObjectByName("Order Complete Panel")->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, ""));
}

TEST_F(InterfaceDemoTest, CollectButtonStartsTheFillingAgain)
{
    Game().StepSeconds(1.0f);
    // The tap goes to a screen position, so it also checks that the button lies where it is drawn
    // and that nothing covers it.
    const Vector2 button = FindObjectByName("Collect Button")->GetComponent<RectTransform>()->ScreenCenter();
    Game().Tap(button);
    // Below 0.3 right after the tap means that the filling has started over from its low end, not
    // carried on from 0.72.
    EXPECT_LT(Find("Fill")->FillAmount(), 0.3f);
    EXPECT_TRUE(FindObjectByName("Collect Button")->GetComponent<AudioSource>()->IsPlaying()); // its click
    Game().StepSeconds(1.0f);
    EXPECT_NEAR(Find("Fill")->FillAmount(), 0.72f, 1e-4f);
}

} // namespace
} // namespace voralind::testing
