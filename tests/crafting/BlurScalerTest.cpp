// The blur overlay follows its two animated values every frame.
#include "crafting/BlurScaler.h"

#include "platform/Core.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Drives a blur overlay through a headless game and reads the outcome from the material and the
// log. Values set on the component reach the material with the next step, so each check on the
// material follows one. The renderer is built with a shared material, and the checks make sure
// that only its own copy is written. The second test leaves the renderer out and expects no
// material and a single warning.
TEST(BlurScalerTest, TheMaterialFollowsTheValuesAndRefreshClearsThem)
{
    HeadlessGame game;
    auto shared = std::make_shared<Material>("Blur");
    MeshRenderer* renderer = nullptr;
    BlurScaler* blur = nullptr;
    game.GetEngine().RegisterScene(0, "test", [&](Engine& engine) {
        SceneObject* overlay = engine.CreateObject("Blur");
        renderer = overlay->AddComponent<MeshRenderer>(nullptr, shared);
        blur = overlay->AddComponent<BlurScaler>();
    });
    game.LoadScene(0);

    blur->SetAlpha(0.4f);
    blur->SetBlurValue(2.5f);
    game.Step();
    const MaterialPtr& own = blur->GetMaterial();
    ASSERT_TRUE(own);
    EXPECT_EQ(own, renderer->Material()) << "the renderer's own copy";
    EXPECT_EQ(own->GetFloat("_Alpha"), 0.4f);
    EXPECT_EQ(own->GetFloat("Vector1_403B7510"), 2.5f);
    EXPECT_FALSE(shared->HasProperty("_Alpha")) << "the shared material is left alone";

    blur->SetAlpha(0.9f);
    game.Step();
    EXPECT_EQ(own->GetFloat("_Alpha"), 0.9f);

    blur->RefreshBlur();
    EXPECT_EQ(blur->Alpha(), 0.0f);
    EXPECT_EQ(blur->BlurValue(), 0.0f);
    game.Step();
    EXPECT_EQ(own->GetFloat("_Alpha"), 0.0f);
    EXPECT_EQ(own->GetFloat("Vector1_403B7510"), 0.0f);
}

TEST(BlurScalerTest, WithoutARendererItWarnsAndDoesNothing)
{
    HeadlessGame game;
    LogCapture log;
    BlurScaler* blur = nullptr;
    game.GetEngine().RegisterScene(0, "test", [&](Engine& engine) {
        blur = engine.CreateObject("Overlay")->AddComponent<BlurScaler>();
    });
    game.LoadScene(0);

    blur->SetAlpha(1.0f);
    // Three frames against an expected count of one: the warning must not come back every frame.
    game.Step(3);

    EXPECT_EQ(blur->GetMaterial(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No blur material on Overlay"));
}

} // namespace
} // namespace voralind::testing
