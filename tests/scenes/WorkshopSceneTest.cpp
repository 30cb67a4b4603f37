// The workshop scene as the game builds it, with the real assets: the plate on the
// wheel as a lump (and its light version), the craft manager with the default design
// and its paint surface.
#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateSaver.h"
#include "crafting/GameManager.h"
#include "platform/assets/AssetLoading.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "scenes/Scenes.h"
#include "scenes/WorkshopLayout.h"
#include "surface/PaintingObject.h"
#include "tests/support/WorkshopSceneTest.h"

namespace voralind::testing {
namespace {

TEST_F(WorkshopSceneTest, ThePlateWaitsOnTheWheelAsALump)
{
    SceneObject* plate = FindObjectByName("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Layer(), LayerMask::Tarelkas);
    EXPECT_TRUE(plate->CompareTag("Molding"));
    auto* renderer = plate->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->BlendShapeCount(), 25);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 0.0f);
    EXPECT_NEAR(plate->GetTransform().Up().z, -1.0f, 1e-5f) << "the mesh's z axis points up";
    EXPECT_NEAR(plate->GetTransform().TransformDirection({0, 0, 1}).y, 1.0f, 1e-5f);
    ASSERT_NE(Camera::Main(), nullptr);
}

// The light plate stands in where the plate shows small (the finished plate's 256 × 171
// picture) and never on the wheel, where the player looks at it close up.
TEST_F(WorkshopSceneTest, ThePlateDrawsLightInItsPictureAndFullOnTheWheel)
{
    SceneObject* plate = FindObjectByName("Plate");
    auto* renderer = plate->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer->LodMesh(), nullptr);
    EXPECT_LE(renderer->LodMesh()->TriangleCount() * 3, renderer->SharedMesh()->TriangleCount());
    const std::vector<float> weights = Assets::MeshDefaultWeights("Meshes/Plate.glb");
    for (size_t i = 0; i < weights.size(); ++i) {
        renderer->SetBlendShapeWeight(int(i), i == 0 ? 0.0f : weights[i]);
    }
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_FALSE(renderer->DrawsLodMesh(*Camera::Main())) << "on the wheel";

    auto* capturer = FindObjectOfType<CameraViewCapturer>(true);
    ASSERT_NE(capturer, nullptr);
    Camera& capture = *capturer->cam();
    capture.SetTargetTexture(std::make_shared<RenderTexture>(256, 171));
    FinishPlateSaver::PutInCapturePose(plate->GetTransform(), capture);
    EXPECT_TRUE(renderer->DrawsLodMesh(capture)) << "in the finished plate's picture";
}

TEST_F(WorkshopSceneTest, TheCraftStartsWithTheDefaultDesign)
{
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->Params(), nullptr);
    EXPECT_EQ(manager->Params()->PlateName(), "Plate_00");
    ASSERT_NE(manager->Params()->PlateTemplate(), nullptr) << "the design's plate template resolves";
    auto* surface = manager->Plate()->GetComponent<PaintingObject>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->MainTex()->Width(), 2048);
}

TEST_F(WorkshopSceneTest, ThePlateTemplateCarriesTheMoldingTarget)
{
    const TemplatePtr plateTemplate = GameManager::Instance()->Params()->PlateTemplate();
    SceneObject* preview = plateTemplate->Instantiate();
    auto* target = preview->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(target->GetBlendShapeWeight(1), 100.0f);
    EXPECT_EQ(target->GetBlendShapeWeight(3), 60.0f);
}

} // namespace
} // namespace voralind::testing
