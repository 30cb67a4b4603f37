// The star picture's driver: the animated value reaches its renderer's own material.
#include "crafting/StarsMaterialChanging.h"
#include "platform/Core.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Checks that a number given to SetFloatParameter shows up as _starCount on the renderer's own
// material after the next frame, and that an object without a renderer only logs a warning.
class StarsMaterialChangingTest : public GameTest {};

TEST_F(StarsMaterialChangingTest, WritesTheValueToItsOwnMaterialEveryFrame)
{
    auto shared = std::make_shared<Material>("Standard");
    StarsMaterialChanging* stars = nullptr;
    LoadScene([&](Engine& e) {
        SceneObject* object = e.CreateObject("Stars");
        // The renderer is added before the component that drives it, so it is already on the
        // object whenever that component looks for a material.
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        stars = object->AddComponent<StarsMaterialChanging>();
    });
    stars->SetFloatParameter(2.5f);
    Step();
    ASSERT_NE(stars->TargetMaterial(), nullptr);
    EXPECT_NE(stars->TargetMaterial(), shared); // the shared one stays as authored
    EXPECT_FLOAT_EQ(stars->TargetMaterial()->GetFloat("_starCount"), 2.5f);
    // A second, different value shows that the writing goes on: a single write at start-up would
    // leave 2.5 in place.
    stars->SetFloatParameter(1.0f);
    Step();
    EXPECT_FLOAT_EQ(stars->TargetMaterial()->GetFloat("_starCount"), 1.0f);
}

TEST_F(StarsMaterialChangingTest, WithoutARendererItWarnsAndDoesNothing)
{
    LoadScene([](Engine& e) { e.CreateObject("Stars")->AddComponent<StarsMaterialChanging>(); });
    Step(2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The star picture has no material to drive"));
}

} // namespace
} // namespace voralind::testing
